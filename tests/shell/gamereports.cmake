# The games page's printouts through the recording report library (test_game_reports.cpp) are
# not in the suite yet: their stand-in clock and message rules still need settling.
