#pragma once
// What a printout of a laid-out text should show, page by page: the text of each line of the
// document on the page its layout puts it (each page one page height of the document), without
// the drawing that prints the pages.

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

inline QStringList LaidOutPages(const QTextDocument& document) {
    const qreal height = document.pageSize().height();
    QStringList pages(document.pageCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const qreal top = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const auto page = qsizetype((top + line.y()) / height);
            if (page < 0 || page >= pages.size()) continue;
            pages[page] += block.text().mid(line.textStart(), line.textLength()) + u'\n';
        }
    }
    return pages;
}
