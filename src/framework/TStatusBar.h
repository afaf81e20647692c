#pragma once

#include <QMetaObject>
#include <QStatusBar>

// The status bar: one simple text, a size grip, the system's font. With
// AutoHint it shows the application hint.
class TStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    bool autoHint() const { return m_autoHint; }
    void setAutoHint(bool on);
    QString simpleText() const { return currentMessage(); }
    void setSimpleText(const QString &text) { showMessage(text); }

    // The bar is as high as the design's 19 pixels, scaled like the window
    // for the screen's pixels per inch, or higher where its font needs it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    bool m_autoHint = false;
    QMetaObject::Connection m_hintConnection;
};
