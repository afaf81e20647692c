/*
 * Turns a key pressed in menu mode into the next menu state and an effect, without touching any
 * widget. press picks the top-level handler while no drop-down is open and the drop-down handler
 * otherwise; each edits a copy of the state carried in a Step. Moving among items and rows wraps
 * at the ends and skips what is not shown, and access keys are matched against captions through
 * AccessKey. opened is shared by the entry functions, the handlers and MenuMode's mouse handling.
 */
#include "bars/MenuKeys.h"

#include "bars/AccessKey.h"

namespace MenuKeys {

namespace {

// Hidden menus stay in the list as empty captions rather than being dropped, so the position found
// is an index into outline.menus.
int topLevelOfAccessKey(const MenuOutline &outline, const QString &text, const QString &latinText)
{
    QStringList captions;
    for (const MenuOutline::Menu &menu : outline.menus)
        captions.append(menu.shown ? menu.caption : QString());
    return AccessKey::find(captions, text, latinText);
}

int neighbour(const MenuOutline &outline, int from, int step)
{
    const int count = int(outline.menus.size());
    if (count == 0)
        return -1;
    // With nothing highlighted, the search starts just beyond the end it moves away from: Right
    // from -1 lands on the first shown item, and Left lands on the last.
    int index = from < 0 ? (step > 0 ? count - 1 : 0) : from;
    // Each item is tried at most once; with 4 items, Right from 3 tests 0, 1, 2 and then 3 itself,
    // so -1 comes back only when no item is shown.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the sum non-negative before the modulo when step is -1.
        index = (index + step + count) % count;
        if (outline.menus.at(index).shown)
            return index;
    }
    return -1;
}

// Needs an open drop-down. With shown rows 0, 2 and 5, Down from 5 gives 0 and Up from 0 gives 5.
// A single shown row stays put, and a row that is not shown (or -1) jumps to the first row going
// down or the last going up.
int movedRow(const MenuOutline &outline, const MenuState &state, int step)
{
    QList<int> shown;
    const qsizetype rows = outline.menus.at(state.highlighted).rows.size();
    for (int row = 0; row < rows; ++row) {
        if (outline.isRowShown(state, row))
            shown.append(row);
    }
    const int count = int(shown.size());
    if (count == 0)
        return state.row;
    const int current = int(shown.indexOf(state.row));
    if (current < 0)
        return shown.at(step > 0 ? 0 : count - 1);
    const int next = current + step;
    if (next >= 0 && next < count)
        return shown.at(next);
    return count > 1 ? shown.at((next + count) % count) : state.row;
}

Step topLevelKey(const MenuOutline &outline, Step step, const Key &key)
{
    MenuState &state = step.state;
    const int count = int(outline.menus.size());
    switch (key.key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        state.highlighted = neighbour(outline, state.highlighted, key.key == Qt::Key_Left ? -1 : 1);
        return step;
    // Down and Up open the highlighted item with its first shown row and may animate it; Enter
    // opens it the same way without animation.
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (state.highlighted >= 0) {
            state = opened(outline, state, state.highlighted, true);
            step.mayAnimate = true;
        }
        return step;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (state.highlighted >= 0)
            state = opened(outline, state, state.highlighted, true);
        return step;
    case Qt::Key_Home: state.highlighted = count > 0 ? 0 : -1; return step;
    // With no items this gives -1, the same as nothing highlighted.
    case Qt::Key_End: state.highlighted = count - 1; return step;
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    // At the top level Esc leaves menu mode; inside a drop-down it only closes the drop-down.
    case Qt::Key_F1: step.effect = Step::Effect::Leave; return step;
    default: break;
    }
    // Ctrl combinations are never access keys; a character that no shown item has changes nothing
    // but the underlining.
    if (!(key.modifiers & Qt::ControlModifier)) {
        const int index = topLevelOfAccessKey(outline, key.text, key.latinText);
        if (index >= 0)
            state = opened(outline, state, index, true);
    }
    return step;
}

Step dropDownKey(const MenuOutline &outline, Step step, const Key &key)
{
    MenuState &state = step.state;
    switch (key.key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The neighbouring shown item opens at once with its first shown row highlighted; an item
        // without rows is only highlighted.
        state = opened(outline, state,
                       neighbour(outline, state.highlighted, key.key == Qt::Key_Left ? -1 : 1), true);
        return step;
    case Qt::Key_Down:
        // Down from the last shown row of a collapsed drop-down, or Ctrl+Down anywhere in it,
        // expands the drop-down and goes to its first row instead of wrapping.
        if (outline.isCollapsed(state)
            && ((key.modifiers & Qt::ControlModifier) || state.row == outline.lastShownRow(state))) {
            state.expanded = true;
            state.row = outline.firstShownRow(state);
        } else {
            state.row = movedRow(outline, state, 1);
        }
        return step;
    case Qt::Key_Up: state.row = movedRow(outline, state, -1); return step;
    case Qt::Key_Home: state.row = outline.firstShownRow(state); return step;
    case Qt::Key_End: state.row = outline.lastShownRow(state); return step;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (state.row >= 0) {
            step.effect = Step::Effect::Choose;
            step.row = state.row;
        }
        return step;
    case Qt::Key_Escape:
        // Only the drop-down closes; its item stays highlighted and menu mode goes on.
        state.open = false;
        state.row = -1;
        return step;
    case Qt::Key_Alt: step.effect = Step::Effect::Leave; return step;
    // F1 leaves only while a row is highlighted; otherwise it does nothing.
    case Qt::Key_F1:
        if (state.row >= 0)
            step.effect = Step::Effect::Leave;
        return step;
    default: break;
    }
    if (key.modifiers & Qt::ControlModifier)
        return step;
    // Every row of the drop-down, rarely used ones included.
    QStringList captions;
    for (const MenuOutline::Row &row : outline.menus.at(state.highlighted).rows)
        captions.append(row.caption);
    // An access key chooses its row at once, without highlighting it, so Step::row may name a row
    // the collapsed drop-down does not show.
    const int row = AccessKey::find(captions, key.text, key.latinText);
    if (row >= 0) {
        step.effect = Step::Effect::Choose;
        step.row = row;
    }
    return step;
}

} // namespace

// The highlight moves to index even when index is -1 or out of range, but the drop-down counts as
// open only for a real item with rows. The row is reset so that one from the previous menu never
// carries over, while the expanded mark is kept.
MenuState opened(const MenuOutline &outline, MenuState state, int index, bool firstRow)
{
    state.highlighted = index;
    state.open = index >= 0 && index < outline.menus.size() && !outline.menus.at(index).rows.isEmpty();
    state.row = -1;
    if (state.open && firstRow)
        state.row = outline.firstShownRow(state);
    return state;
}

MenuState enterByMenuKey(const MenuOutline &outline)
{
    MenuState state;
    state.active = true;
    state.accessKeysShown = true;
    // An outline without items leaves nothing highlighted.
    state.highlighted = outline.menus.isEmpty() ? -1 : 0;
    return state;
}

MenuState enterByAccessKey(const MenuOutline &outline, const QString &text, const QString &latinText)
{
    MenuState state;
    state.active = true;
    state.accessKeysShown = true;
    const int index = topLevelOfAccessKey(outline, text, latinText);
    // A character that no item has leaves the mode active with nothing highlighted and nothing
    // open.
    return index < 0 ? state : opened(outline, state, index, true);
}

Step press(const MenuOutline &outline, const MenuState &state, const Key &key)
{
    Step step;
    step.state = state;
    // Any key in menu mode underlines the access keys.
    step.state.accessKeysShown = true;
    // The open flag alone picks the handler, so an item whose drop-down Esc closed is handled as
    // the top level.
    return state.open ? dropDownKey(outline, step, key) : topLevelKey(outline, step, key);
}

} // namespace MenuKeys
