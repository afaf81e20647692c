#pragma once

#include <QObject>

class TRichEdit;

// The editing area's content as a whole, as it goes to and from files.
class RichEditLines : public QObject
{
    Q_OBJECT

public:
    explicit RichEditLines(TRichEdit *edit);

    // Replaces the content with the file, read as RTF when it is RTF and as
    // plain text otherwise, and lifts the text limit; the caret goes to the
    // start. A long load shows its progress and can be cancelled, which
    // throws SilentAbort. Throws the open error when the file cannot be read.
    // Either way the content is left as it was.
    void loadFromFile(const QString &fileName);
    // Writes the whole content as RTF. The file is replaced only once the
    // new content is completely written, so a failure leaves it as it was.
    // Throws the create error when the file cannot be created or emptied,
    // and "Failed to Save Stream" when writing fails.
    void saveToFile(const QString &fileName);

    // The limit after a successful load: 2^31 - 16 characters.
    static constexpr qsizetype LoadedTextLimit = 2147483632;

private:
    TRichEdit *m_edit;
};
