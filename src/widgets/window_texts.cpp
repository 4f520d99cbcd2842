/*
 * Writes texts into a window's controls in two ways. applyCaptions looks up each caption's target
 * by objectName and sets a window title, a control's text, a list item or a grid heading.
 * ConvertFormToTraditional walks every child of the window and runs ToTraditional over the texts
 * the controls already show. Both leave the windows this one owns alone, so their dialogs keep
 * their texts until those are handled on their own.
 */
#include "window_texts.h"

#include "lang/traditional.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QWidget>

namespace {

// A control of `window` itself: the windows it owns may reuse the name.
template<typename T> T *findOwn(QWidget *window, const QString &name)
{
    // Top-level windows are compared, so a child widget passed as `window` still works. The first
    // match, in findChildren order, wins.
    for (T *control : window->findChildren<T *>(name)) {
        if (control->window() == window->window())
            return control;
    }
    return nullptr;
}

QAction *findAction(QWidget *window, const QString &name)
{
    // The first action with that name anywhere below the window is taken, without the own-window
    // test that controls get.
    for (QAction *action : window->findChildren<QAction *>(name))
        return action;
    // A menu's own caption is the text of its menu action.
    if (auto *menu = window->findChild<QMenu *>(name))
        return menu->menuAction();
    return nullptr;
}

void setText(QWidget *window, const QString &name, const QString &text)
{
    // Actions are looked up first, so a menu's name reaches its menu action rather than the QMenu
    // widget.
    if (QAction *action = findAction(window, name)) {
        action->setText(text);
        return;
    }
    QWidget *control = findOwn<QWidget>(window, name);
    // Controls of other types are left as they are, and so is a name that finds nothing.
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(text);
}

void convertMenu(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        // Separators keep their empty text. Submenus are walked recursively, so nested menu items
        // are converted too.
        if (!action->isSeparator())
            action->setText(ToTraditional(action->text()));
        if (QMenu *menu = action->menu())
            convertMenu(menu->actions());
    }
}

void convertControl(QObject *object)
{
    if (auto *label = qobject_cast<QLabel *>(object)) {
        label->setText(ToTraditional(label->text()));
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        button->setText(ToTraditional(button->text()));
    } else if (auto *frame = qobject_cast<QGroupBox *>(object)) {
        frame->setTitle(ToTraditional(frame->title()));
    } else if (auto *list = qobject_cast<QComboBox *>(object)) {
        // Each item is replaced in place, so the list keeps its length and its current index.
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, ToTraditional(list->itemText(i)));
    } else if (auto *grid = qobject_cast<QTableView *>(object)) {
        QAbstractItemModel *model = grid->model();
        // A grid without a model has no heading to convert.
        if (!model)
            return;
        for (int column = 0; column < model->columnCount(); ++column) {
            // Only row 0, the heading row, is converted; the frequency cells below it are left
            // alone.
            const QModelIndex cell = model->index(0, column);
            model->setData(cell, ToTraditional(cell.data().toString()));
        }
    } else if (auto *menuBar = qobject_cast<QMenuBar *>(object)) {
        convertMenu(menuBar->actions());
    } else if (auto *toolBar = qobject_cast<QToolBar *>(object)) {
        toolBar->setToolTip(ToTraditional(toolBar->toolTip()));
    }
}

} // namespace

void applyCaptions(QWidget *window, const QList<Caption> &captions)
{
    for (const Caption &caption : captions) {
        switch (caption.kind) {
        case Caption::WindowTitle:
            // The title goes to `window` itself, with no lookup by name.
            window->setWindowTitle(caption.text);
            break;
        case Caption::Text:
            setText(window, caption.control, caption.text);
            break;
        case Caption::Item:
            // An index at or beyond the list's count is skipped, so no item is ever added.
            if (auto *list = findOwn<QComboBox>(window, caption.control);
                list && caption.index < list->count())
                list->setItemText(caption.index, caption.text);
            break;
        case Caption::Heading:
            if (auto *grid = findOwn<QTableView>(window, caption.control); grid && grid->model())
                grid->model()->setData(grid->model()->index(0, caption.index), caption.text);
            break;
        }
    }
}

void ConvertFormToTraditional(QWidget *window)
{
    // findChildren is recursive and returns every descendant, actions and layouts included;
    // convertControl ignores the types it does not know.
    const QList<QObject *> controls = window->findChildren<QObject *>();
    for (QObject *control : controls) {
        // Menus are converted once, through the menu bar that holds them.
        if (qobject_cast<QMenu *>(control))
            continue;
        // The windows this one owns (its dialogs) are converted on their own.
        if (auto *widget = qobject_cast<QWidget *>(control);
            widget && widget->window() != window->window())
            continue;
        convertControl(control);
    }
}
