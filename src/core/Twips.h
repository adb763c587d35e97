#pragma once
// Design sizes are given in twips (1/1440 inch); windows turn them into pixels with the
// screen's logical DPI.

// Twips to pixels at a logical DPI, rounded to the nearest pixel.
int TwipsToPixels(int twips, double logicalDpi);
