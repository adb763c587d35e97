#include "core/Twips.h"

#include <QtMath>

// For example, 720 twips at 96 DPI give 720 × 96 / 1440 = 48 pixels.
int TwipsToPixels(int twips, double logicalDpi) {
    return qRound(static_cast<double>(twips) * logicalDpi / 1440.0);
}
