#pragma once

#include <QString>

class QTextDocument;

// A readable description of what a document holds: one line per paragraph
// with its table cell, list and paragraph format, then its runs with their
// character formats. Two documents hold the same when their dumps are equal.
class DocumentDump
{
public:
    static QString text(const QTextDocument &doc);
    static QString full(const QTextDocument &doc);
};
