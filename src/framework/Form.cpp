/*
 * Implements the window base. The first window made becomes the main one, and the window keeps a
 * list of components until they are destroyed and runs their after-load and exit steps. Aligned
 * bars stack inward from the top and bottom edges in the order they were added, and anchored
 * controls keep their design-time margins; each anchored control is then told how much of it later
 * full-width siblings cover. Closing goes through closeQuery(), which holds back a second close
 * that arrives meanwhile.
 */
#include "framework/Form.h"

#include "framework/Application.h"
#include "framework/Component.h"
#include "framework/CoveredControl.h"
#include "framework/FormAccessibleFactory.h"
#include "framework/ResourceNotFound.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWindow>
#include <QtMath>

namespace {
// Holds the first Form constructed; as a QPointer it turns null once that window is destroyed.
QPointer<Form> firstForm;

// value * numerator / denominator, rounded to the nearest whole pixel.
int scaledRounded(int value, int numerator, int denominator)
{
    // Example: 13 at 144 pixels per inch is 13*144/96 = 19.5, rounded to 20.
    return int(qRound(double(value) * numerator / denominator));
}
} // namespace

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    FormAccessibleFactory::install();
    if (!firstForm)
        firstForm = this;
}

// The removal handlers are disconnected first, because components destroyed later by the QWidget
// destructor would otherwise call back into a list that is already gone.
Form::~Form()
{
    // The components die with the QWidget part, after this object's lists.
    for (QObject *component : std::as_const(m_components))
        disconnect(component, &QObject::destroyed, this, nullptr);
}

void Form::addComponent(QObject *component)
{
    m_components.append(component);
    // Destroyed components drop out of the list, so lookups and the step runs never meet a
    // dangling pointer.
    connect(component, &QObject::destroyed, this, [this](QObject *gone) { m_components.removeOne(gone); });
}

QObject *Form::findComponent(QStringView name) const
{
    for (QObject *component : m_components) {
        // The name match ignores case; with duplicate names, the first one added wins.
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

void Form::loadedComponents()
{
    // Walks a guarded copy as exitComponents() does, so a component removed during the walk is
    // skipped rather than dereferenced.
    QList<QPointer<QObject>> targets(m_components.cbegin(), m_components.cend());
    for (const QPointer<QObject> &target : targets) {
        if (auto *component = dynamic_cast<Component *>(target.data()))
            component->loaded();
    }
}

void Form::exitComponents()
{
    // A component may go away while another one exits; walk a guarded copy.
    QList<QPointer<QObject>> targets(m_components.cbegin(), m_components.cend());
    for (const QPointer<QObject> &target : targets) {
        if (auto *component = dynamic_cast<Component *>(target.data()))
            component->exiting();
    }
}

Form *Form::findForm(QStringView name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *form = qobject_cast<Form *>(window);
        if (form && form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

Form *Form::mainForm()
{
    return firstForm;
}

Form *Form::ownerOf(const QObject *component)
{
    // The search starts at the parent, so a Form passed in is not its own owner; null or an
    // unowned object gives null.
    for (QObject *above = component ? component->parent() : nullptr; above; above = above->parent()) {
        if (auto *form = qobject_cast<Form *>(above))
            return form;
    }
    return nullptr;
}

bool Form::closeQuery()
{
    // A nested call made while a question is open answers no rather than asking twice.
    if (m_inCloseQuery)
        return false;
    const QScopedValueRollback asking(m_inCloseQuery, true);
    const QPointer<QWindow> native = windowHandle();
    // The filter on the native window holds back any close that arrives while the handler runs;
    // see eventFilter().
    if (native)
        native->installEventFilter(this);
    const auto stopWatching = qScopeGuard([&native, this] {
        if (native)
            native->removeEventFilter(this);
    });
    bool canClose = true;
    if (m_onCloseQuery)
        m_onCloseQuery(this, canClose);
    return canClose;
}

void Form::align(QWidget *control, Align align)
{
    m_placements.append({control, true, align, {}});
    placeControls();
}

void Form::anchor(QWidget *control)
{
    const QRect at = control->geometry();
    // Records the margins to all four edges as they stand now, and later resizes keep them. For
    // example, a control at x 8..107 in a 300-wide form keeps left 8 and right 300-107-1 = 192.
    m_placements.append(
        {control, false, Align::Top,
         QMargins(at.left(), at.top(), width() - at.right() - 1, height() - at.bottom() - 1)});
}

int Form::scaled(int designPixels) const
{
    return scaledForPixelsPerInch(designPixels, logicalDpiY());
}

int Form::scaledForPixelsPerInch(int designPixels, int pixelsPerInch)
{
    // Controls follow the text height, 13 pixels at design time.
    const int textHeight = scaledRounded(13, pixelsPerInch, 96);
    // Example at 120 pixels per inch: the text height rounds 16.25 to 16, so 100 design pixels
    // become 100*16/13 ≈ 123.08, that is 123.
    return scaledRounded(designPixels, textHeight, 13);
}

int Form::fontHeightForPixelsPerInch(int pixelsPerInch)
{
    // Gives 11 pixels at 96 per inch; at 144 per inch it is 16.5, rounded to 17.
    return scaledRounded(11, pixelsPerInch, 96);
}

void Form::readDesign(const DesignReader &read)
{
    // A missing reader counts as a missing resource named after the window's class.
    if (!read)
        throw ResourceNotFound(QString::fromLatin1(metaObject()->className()));
    read();
}

void Form::raiseCreate()
{
    try {
        if (m_onCreate)
            m_onCreate(this);
    } catch (const std::exception &error) {
        // A failing create handler is reported here and does not propagate to the caller.
        Application::showException(error);
    }
}

bool Form::event(QEvent *event)
{
    // A bar whose height changed asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        placeControls();
    return QWidget::event(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Qt takes a close that arrives while another is being handled as agreed
    // and destroys the native window under the open question.
    if (event->type() == QEvent::Close && m_inCloseQuery && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent *event)
{
    // Qt must neither hide nor destroy the window: the close query decides,
    // and for the main window an allowed close ends the program.
    event->ignore();
    if (!closeQuery())
        return;
    if (this == mainForm())
        Application::terminate();
    else
        hide();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first control in tab order takes the focus, so typing works at once.
    if (!m_shown && !focusWidget())
        focusNextPrevChild(true);
    // The flag is set after the first show, so later shows leave the focus where it was.
    m_shown = true;
}

void Form::placeControls()
{
    int top = 0;
    int bottom = height();
    for (const Placement &placement : std::as_const(m_placements)) {
        QWidget *control = placement.control;
        if (!control)
            continue;
        if (placement.aligned) {
            // A hidden bar takes no room.
            if (control->isHidden())
                continue;
            // Bars with height-for-width get the height for the full form width; the others keep
            // their current height.
            const int h = control->hasHeightForWidth() ? control->heightForWidth(width()) : control->height();
            if (placement.align == Align::Top) {
                control->setGeometry(0, top, width(), h);
                top += h;
            } else {
                bottom -= h;
                // Example: in a 400-high form, bottom bars of 20 and then 30 land at y 380 and y
                // 350.
                control->setGeometry(0, bottom, width(), h);
            }
        } else {
            const QMargins &m = placement.anchors;
            control->setGeometry(m.left(), m.top(), width() - m.left() - m.right(),
                                 height() - m.top() - m.bottom());
        }
    }
    // Cover is measured in a second pass, so every bar already has its final geometry first.
    for (const Placement &placement : std::as_const(m_placements)) {
        if (placement.control && !placement.aligned)
            keepClearOfCover(placement.control);
    }
}

void Form::keepClearOfCover(QWidget *control)
{
    auto *covered = dynamic_cast<CoveredControl *>(control);
    if (!covered)
        return;
    // Controls created later lie above; only bars across the whole width
    // of the control count.
    const QRect area = control->geometry();
    int top = 0;
    int bottom = 0;
    bool above = false;
    // children() is in creation order, so only the siblings after the control count.
    for (QObject *child : children()) {
        if (child == control) {
            above = true;
            continue;
        }
        auto *sibling = qobject_cast<QWidget *>(child);
        if (!above || !sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect over = sibling->geometry() & area;
        // A bar at y 0..29 over a control at y 0..199 touches its top edge and gives top 30; a bar
        // that touches neither edge adds nothing.
        if (over.isEmpty() || over.width() < area.width())
            continue;
        if (over.top() == area.top())
            top = qMax(top, over.height());
        if (over.bottom() == area.bottom())
            bottom = qMax(bottom, over.height());
    }
    covered->setCovered(top, bottom);
}
