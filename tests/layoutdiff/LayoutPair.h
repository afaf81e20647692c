#pragma once

#include <QFont>

#include <functional>
#include <memory>

class QTextDocument;
class QTextEdit;

// The same content in two documents: the reference laid out by Qt's own
// layout, the candidate by the layout under test. Each is shown in a text
// edit of the same size, so that page keys and the caret go through the
// widget as in the editor.
class LayoutPair
{
public:
    using Fill = std::function<void(QTextDocument &)>;
    // Gives the candidate document its layout; it may also change the
    // document's settings (the harness's own tests do).
    using Install = std::function<void(QTextDocument &)>;

    static constexpr int ViewportHeight = 400;
    static constexpr int InitialWidth = 640;

    // Fills both documents by `fill`, which must depend on nothing but the
    // document it is given, then installs the candidate's layout, as the
    // editor installs its layout on a document that is loaded.
    LayoutPair(const Fill &fill, const Install &install);
    ~LayoutPair();
    LayoutPair(const LayoutPair &) = delete;
    LayoutPair &operator=(const LayoutPair &) = delete;

    // The editing area's font, with which every document starts.
    static QFont editorFont();

    QTextDocument &reference() const { return *m_reference; }
    QTextDocument &candidate() const { return *m_candidate; }
    QTextEdit &referenceEdit() const { return *m_referenceEdit; }
    QTextEdit &candidateEdit() const { return *m_candidateEdit; }

    // Wraps both documents at `width` pixels.
    void setWidth(int width);
    int width() const { return m_width; }

    // Makes the same change in both documents; `change` must depend on
    // nothing but the document it is given.
    void apply(const std::function<void(QTextDocument &)> &change);

private:
    std::unique_ptr<QTextEdit> m_referenceEdit;
    std::unique_ptr<QTextEdit> m_candidateEdit;
    QTextDocument *m_reference;
    QTextDocument *m_candidate;
    int m_width = InitialWidth;
};
