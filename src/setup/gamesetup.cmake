# Competition setup: the game tree, its parameter panels, loaders and editors, and their tables.
list(APPEND VSC_SETUP_SOURCES
  FieldGrid.cpp GameParaTables.cpp UForm_Para_GameTree.cpp UForm_Para_GameLoaders.cpp UForm_Para_GameEditors.cpp)
