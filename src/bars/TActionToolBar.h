#pragma once

#include "bars/BarFlow.h"
#include "bars/ColorMap.h"
#include "layoutstore/ActionBarControl.h"
#include "layoutstore/Colour.h"

#include <QPointer>
#include <QWidget>

class TActionManager;
class TImageList;
class ToolButton;

// The toolbar: one button per item of its bar entry, wrapped onto further
// rows with a line between them when the bar is too narrow.
class TActionToolBar : public QWidget, public ActionBarControl
{
    Q_OBJECT

public:
    explicit TActionToolBar(QWidget *parent = nullptr);

    void buildFrom(ActionBarItem *entry) override;
    void resetColorScheme() override;

    // The manager whose image list holds the buttons' glyphs.
    void setActionManager(TActionManager *manager);
    TImageList *images() const;
    const ColorMap &colors() const { return m_colors; }
    // The background: the entry's colour, or the scheme's.
    QColor background() const;
    const QList<ToolButton *> &buttons() const { return m_buttons; }

    // Places the buttons again after one of them changed size or visibility.
    void relayout();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BarFlow::Placement placement(int width) const;

    ColorMap m_colors;
    Colour m_entryColour = defaultColour;
    QPointer<TActionManager> m_manager;
    QList<ToolButton *> m_buttons;
};
