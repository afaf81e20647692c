#pragma once

#include "bars/ColorMap.h"
#include "bars/MenuOutline.h"
#include "framework/Component.h"
#include "layoutstore/ActionBarControl.h"
#include "layoutstore/Colour.h"

#include <QPointer>
#include <QWidget>

class MenuBarButton;
class MenuMode;
class SystemMenuKey;
class TActionManager;
class TImageList;

// The menu bar: a top-level button per item of its bar entry, each opening a
// drop-down of its sub-items. It never takes the keyboard focus; the system
// menu key and a click on an item put it in menu mode.
class TActionMainMenuBar : public QWidget, public ActionBarControl, public Component
{
    Q_OBJECT

public:
    explicit TActionMainMenuBar(QWidget *parent = nullptr);
    ~TActionMainMenuBar() override;

    void buildFrom(ActionBarItem *entry) override;
    void resetColorScheme() override;
    // Once the design is read, a bar designed with the system's menu font
    // follows that font.
    void loaded() override;
    // Whether the bar's font is the system's menu font.
    bool useSystemFont() const { return m_useSystemFont; }

    // The manager whose image list holds the drop-downs' glyphs.
    void setActionManager(TActionManager *manager);
    TActionManager *actionManager() const;
    TImageList *images() const;
    const ColorMap &colors() const { return m_colors; }
    // The background: the entry's colour, or the scheme's.
    QColor background() const;
    const QList<MenuBarButton *> &buttons() const { return m_buttons; }
    // The top-level item at a point of the screen, or -1.
    int buttonAt(QPoint global) const;

    // Whether access keys are shown (underlined), in the bar and its
    // drop-downs.
    bool showsAccessKeys() const;
    // The system's setting: access keys always shown.
    bool systemShowsAccessKeys() const;
    // Drop-downs cast a shadow.
    bool shadows() const { return true; }
    // How long a collapsed drop-down is left alone before it expands, in ms.
    int expandDelay() const { return m_expandDelay; }
    void setExpandDelay(int ms) { m_expandDelay = ms; }

    MenuMode &menuMode() const { return *m_menuMode; }
    // The top-level items and the rows their drop-downs would show now.
    MenuOutline outline() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeSystemMenuFont();
    void relayout();

    ColorMap m_colors;
    Colour m_entryColour = defaultColour;
    QPointer<TActionManager> m_manager;
    QList<MenuBarButton *> m_buttons;
    bool m_useSystemFont = true;
    int m_expandDelay = 4000;
    MenuMode *m_menuMode;
    SystemMenuKey *m_systemMenuKey;
};
