#pragma once
// How a printout sits on its paper: the printed PDF read back with pdftotext (PdfText::Lines) and
// measured against the paper the printer was given, its size and margins (a QPageLayout), never
// against the text layout that printed it. A page cut shorter than the paper's printable height
// leaves a page half empty; one cut longer puts lines into the margin or off the paper.

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>

#include "PdfText.h"

namespace PaperPages {

// How far a glyph box that pdftotext reports may reach past the line box it was drawn in, and
// what a page may leave free beyond one line: the margin a text layout keeps at a page's top and
// at its foot (3 points each in Qt's) and a point for rounding. In points.
inline constexpr double kEdgeSlack = 1.0;
inline constexpr double kFootSlack = 7.0;

namespace detail {

// A line of the text that holds a word: its words as pdftotext joins them, and the number of
// empty lines of the text just before it.
struct TextLine {
    QString words;
    int emptyBefore = 0;
};

inline QList<TextLine> TextLines(const QString& text) {
    QList<TextLine> lines;
    int empty = 0;
    for (const QString& line : text.split(u'\n')) {
        const QString words = line.simplified();
        if (words.isEmpty()) {
            ++empty;
            continue;
        }
        lines << TextLine{words, empty};
        empty = 0;
    }
    return lines;
}

inline int TrailingEmptyLines(const QString& text) {
    const QStringList lines = text.split(u'\n');
    int empty = 0;
    while (empty < lines.size() && lines[lines.size() - 1 - empty].trimmed().isEmpty()) ++empty;
    return empty;
}

inline QString Points(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace detail

// The first thing wrong with the printed pages of `pdfPath` on `paper`; empty when nothing is:
// - a page that is not the paper's size;
// - a printed line, or part of one, outside the paper's printable area (the page less margins).
// With `text`, the whole text printed (lines ended by "\n"), also:
// - the printed lines are not the text's lines that hold a word, in order (one lost, one added,
//   one broken in two);
// - a page but the last is not full: the space left below its last line and above the next
//   page's first line, less the text's empty lines between the two, is one line high or more;
// - a page comes after the last line that the empty lines at the text's end do not need.
// A line's height is the step from one printed line to the next.
inline QString Fault(const QString& pdfPath, const QPageLayout& paper, const QString& text = {}) {
    using detail::Points;
    QString error;
    QList<QSizeF> sizes;
    const QList<PdfText::Line> lines = PdfText::Lines(pdfPath, &error, &sizes);
    if (!error.isEmpty()) return error;
    if (sizes.isEmpty()) return QStringLiteral("no page is printed");
    const QRectF full = paper.fullRect(QPageLayout::Point);
    const QRectF printable = paper.paintRect(QPageLayout::Point);
    for (qsizetype page = 0; page < sizes.size(); ++page)
        if (qAbs(sizes[page].width() - full.width()) > 0.5 ||
            qAbs(sizes[page].height() - full.height()) > 0.5)
            return QStringLiteral("page %1 is %2 x %3 points, the paper %4 x %5")
                .arg(page + 1)
                .arg(Points(sizes[page].width()), Points(sizes[page].height()),
                     Points(full.width()), Points(full.height()));
    for (const PdfText::Line& line : lines) {
        const QRectF box(QPointF(line.Left(), line.top), QPointF(line.Right(), line.Bottom()));
        if (!printable.adjusted(-kEdgeSlack, -kEdgeSlack, kEdgeSlack, kEdgeSlack).contains(box))
            return QStringLiteral(
                       "page %1: \"%2\" (%3, %4 to %5, %6) lies outside the printable "
                       "area (%7, %8 to %9, %10)")
                .arg(line.page)
                .arg(line.Text(), Points(box.left()), Points(box.top()), Points(box.right()),
                     Points(box.bottom()), Points(printable.left()), Points(printable.top()),
                     Points(printable.right()), Points(printable.bottom()));
    }
    if (text.isNull()) return {};

    const QList<detail::TextLine> expected = detail::TextLines(text);
    for (qsizetype i = 0; i < qMax(expected.size(), lines.size()); ++i) {
        if (i >= lines.size())
            return QStringLiteral("\"%1\" is not printed").arg(expected[i].words);
        if (i >= expected.size() || lines[i].Text() != expected[i].words)
            return QStringLiteral("page %1 prints \"%2\" where the text has \"%3\"")
                .arg(lines[i].page)
                .arg(lines[i].Text(), i < expected.size() ? expected[i].words : QString());
    }
    if (lines.isEmpty()) return {};

    // The height of a line: the smallest step between two printed lines of a page, over the
    // lines it spans (the empty lines between them and itself).
    double height = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].page != lines[i - 1].page) continue;
        const double step = (lines[i].top - lines[i - 1].top) / (expected[i].emptyBefore + 1);
        if (height == 0 || step < height) height = step;
    }
    if (height == 0) height = lines.first().Bottom() - lines.first().top;

    // Measured from the lines' tops, so that where a glyph box sits in its line drops out. Each
    // page break may leave less than a line free, besides the layout's margins.
    const double perBreak = height + kFootSlack;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int breaks = lines[i].page - lines[i - 1].page;
        if (breaks == 0) continue;
        const double free = printable.bottom() - (lines[i - 1].top + height) +
                            (breaks - 1) * printable.height() + lines[i].top - printable.top() -
                            expected[i].emptyBefore * height;
        if (free >= breaks * perBreak)
            return QStringLiteral(
                       "page %1 is not full: from \"%2\" to \"%3\" on page %4 there "
                       "are %5 points free besides the %6 empty lines between, a line "
                       "being %7 points")
                .arg(lines[i - 1].page)
                .arg(lines[i - 1].Text(), lines[i].Text())
                .arg(lines[i].page)
                .arg(Points(free))
                .arg(expected[i].emptyBefore)
                .arg(Points(height));
    }
    // The pages after the last line's hold the empty lines at the text's end that do not fit
    // below it, and no more pages than those need.
    const int trailing = detail::TrailingEmptyLines(text);
    const double overflow =
        trailing * height - (printable.bottom() - (lines.last().top + height)) - kFootSlack;
    const int morePages =
        overflow > 0 ? int(std::ceil(overflow / (printable.height() - perBreak))) : 0;
    if (sizes.size() > lines.last().page + morePages)
        return QStringLiteral("page %1 comes after the last line and its %2 empty lines")
            .arg(lines.last().page + morePages + 1)
            .arg(trailing);
    return {};
}

}  // namespace PaperPages
