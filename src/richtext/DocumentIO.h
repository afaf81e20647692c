#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QTextCharFormat;
class QTextDocument;

namespace richtext {

class ReadProgress;

// True when data begins with {\rtf after an optional UTF-8 byte order mark
// and white space.
bool isRtf(QByteArrayView data);

// Replaces doc's content with the RTF in data. Returns false, leaving doc
// untouched, when data is not RTF; damaged RTF is read as far as it goes.
// Both readers report to `progress` and stop early when it is cancelled.
bool readRtf(QByteArrayView data, QTextDocument &doc, ReadProgress *progress = nullptr);

// Replaces doc's content with data as plain text: UTF-8 when the data is
// valid UTF-8, otherwise in the legacy code page of the default locale's
// language (CodePage::forLocale). CR LF, LF and CR each end
// a paragraph; NUL bytes are dropped.
void readPlainText(QByteArrayView data, QTextDocument &doc, const QTextCharFormat &defaultFormat,
                   ReadProgress *progress = nullptr);

QByteArray writeRtf(const QTextDocument &doc);

} // namespace richtext
