#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

// A top-level window built from a design: it owns its components (controls,
// actions, menus, lists), keeps them in creation order and finds them by name
// without regard to case. It places its controls by their alignment and
// anchors, and closes through its close query.
class Form : public QWidget
{
    Q_OBJECT

public:
    enum class Align { Top, Bottom };
    using CreateHandler = std::function<void(QObject *sender)>;
    using CloseQueryHandler = std::function<void(QObject *sender, bool &canClose)>;

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Registers a component owned by this window, in creation order. The
    // component's objectName is its name.
    void addComponent(QObject *component);
    const QList<QObject *> &components() const { return m_components; }
    QObject *findComponent(QStringView name) const;

    // Runs every component's after-load step, in creation order.
    void loadedComponents();
    // Runs every component's exit step, in creation order.
    void exitComponents();

    // The top-level Form of the application with this name, compared without
    // regard to case, or nullptr.
    static Form *findForm(QStringView name);
    // The first window created; closing it ends the program.
    static Form *mainForm();
    // The window that owns `component`, up its chain of owners (parents);
    // nullptr outside any window.
    static Form *ownerOf(const QObject *component);

    void setOnCreate(CreateHandler handler) { m_onCreate = std::move(handler); }
    void setOnCloseQuery(CloseQueryHandler handler) { m_onCloseQuery = std::move(handler); }
    // CanClose preset to true, then the close query handler. A close asked
    // for while the handler runs (its question open) is refused: the open
    // question answers for it.
    bool closeQuery();

    // The control keeps the full width at the top (in creation order) or the
    // bottom of the client area.
    void align(QWidget *control, Align align);
    // The control keeps its present distances to all four client edges.
    void anchor(QWidget *control);

    // Design pixels (at 96 pixels per inch) for this display.
    int scaled(int designPixels) const;
    static int scaledForPixelsPerInch(int designPixels, int pixelsPerInch);
    // The design font's height (11 pixels at 96 pixels per inch) for a display.
    static int fontHeightForPixelsPerInch(int pixelsPerInch);

protected:
    // Builds the components from the window's stored design, which the
    // window hands over. A window without a design (an empty reader) is not
    // created: its class's design resource is not found.
    using DesignReader = std::function<void()>;
    void readDesign(const DesignReader &read);
    // The create event; an error in it is reported and creation goes on.
    void raiseCreate();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Placement
    {
        QPointer<QWidget> control;
        bool aligned = false;
        Align align = Align::Top;
        QMargins anchors;
    };

    void placeControls();
    // Tells a covered control how much of its top and bottom the controls
    // above it cover.
    void keepClearOfCover(QWidget *control);

    QList<QObject *> m_components;
    QList<Placement> m_placements;
    CreateHandler m_onCreate;
    CloseQueryHandler m_onCloseQuery;
    bool m_shown = false;
    bool m_inCloseQuery = false;
};
