#pragma once
// The pictures of the splash window and the About box, drawn in code.

#include <QPixmap>

QPixmap ProductLogo(int size);
QPixmap MeterPicture(int size);
