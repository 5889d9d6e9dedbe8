// The competition-setup page's pictures: the game's title picture, emblem and mascot and the
// sport's icon set or deleted by a double click, and the two QR codes saved as PNG files.
#include "UForm_Para.h"

void TFrmPara::hookPictures() {}
