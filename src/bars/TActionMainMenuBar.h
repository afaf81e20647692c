#pragma once

#include <QWidget>

// Placeholder of the command bar until its items are built; it keeps the
// height of one row.
class TActionMainMenuBar : public QWidget
{
    Q_OBJECT

public:
    explicit TActionMainMenuBar(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};
