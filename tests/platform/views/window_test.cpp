/*
 * Builds small applications on real Qt widgets and checks the window classes from both sides:
 * through their own calls and through the widgets behind them. TestApp and RecordingView log the
 * handlers that run, and the tests compare whole logs, so a missing, extra or misplaced call
 * shows. Mouse and key events are sent straight to a widget and are handled before the call
 * returns, whereas tests of layout and painting run the event loop through settle() first. Hot
 * keys, the wait cursor and the help window belong to the whole process, so the tests that use
 * them clear them before ending.
 */
#include "platform/views/port.h"

#include "testapps.h"

#include "platform/views/cursor.h"
#include "platform/views/helpwindow.h"
#include "platform/views/hotkeys.h"
#include "platform/views/popupwindow.h"
#include "platform/views/windowframe.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Handling one event can post others, as a resize leads to layout and painting, so several passes
// are made. The fixed number keeps a widget that goes on posting events from holding the test
// forever.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The cast is unchecked: it relies on the application's widget being a QMainWindow.
QMainWindow* mainOf(AppView& app) { return static_cast<QMainWindow*>(app.widget()); }

// Compares the full text, '&' and any tab part included, and looks only at this menu's own
// entries, not into submenus. Gives null when nothing matches.
QAction* actionIn(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// button is the one that changed and buttons are those held after the event, so a release of the
// only button passes Qt::NoButton for the second, and a move passes it for the first.
void sendMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QPointF p(x, y);
    QMouseEvent e(type, p, w->mapToGlobal(p), button, buttons, mods);
    // sendEvent handles the event at once and does not take it over, so it can live on the stack.
    QCoreApplication::sendEvent(w, &e);
}

// Sends both halves of a keystroke, so a log shows the press, a character if the key gives one,
// and the release.
void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

} // namespace

TEST(MainWindow, MenuBuiltFromTheTable) {
    TestApp app;
    QMenuBar* bar = mainOf(app)->menuBar();
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&Data");
    EXPECT_EQ(top[1]->text(), "&Applications");

    QMenu* data = top[0]->menu();
    ASSERT_TRUE(data);
    QList<QAction*> items = data->actions();
    // The separator counts as an entry, which puts the exit item at index 3.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "&New VEK Data Base");
    EXPECT_TRUE(items[2]->isSeparator());
    // The accelerator text stays after the tab, where the menu shows it.
    EXPECT_EQ(items[3]->text(), "E&xit\t Alt-F4");

    QMenu* apps = top[1]->menu();
    QAction* chemistry = actionIn(apps, "&Chemistry");
    ASSERT_TRUE(chemistry && chemistry->menu());
    EXPECT_EQ(chemistry->menu()->actions().size(), 2);
    EXPECT_FALSE(actionIn(chemistry->menu(), "Concentration - &Depth")->isEnabled());
    // Qt holds the text as Unicode, while the Menu below gives the same item as Windows-1252
    // bytes.
    QAction* checked = actionIn(apps, QString::fromUtf8("Größe"));
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->isChecked());

    Menu* menu = app.menu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->popups().size(), 2u);
    EXPECT_EQ(menu->popups()[1]->popups()[0]->text(), "&Chemistry");
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break the final e would become part of \xDF.
    EXPECT_EQ(menu->item(210).text, "Gr\xF6\xDF" "e");
}

TEST(MainWindow, ItemsByIdentifierAndByCommand) {
    TestApp app;
    Menu* menu = app.menu();
    // The identifier is the command's place in the command table.
    EXPECT_EQ(menu->identifierOf(100), 0);
    EXPECT_EQ(menu->identifierOf(202), 5);
    // Command 210 has a menu item but no place in the command table, so it has no identifier.
    EXPECT_EQ(menu->identifierOf(210), -1);
    EXPECT_EQ(menu->commandOf(4), 201);

    EXPECT_FALSE(menu->isEnabled(202));
    // enableItem takes the identifier and isEnabled the command: 5 and 202 are the same item.
    EXPECT_TRUE(menu->enableItem(5, MF_ENABLED));
    EXPECT_TRUE(menu->isEnabled(202));
    EXPECT_TRUE(menu->enableItem(0, MF_GRAYED | MF_DISABLED));
    EXPECT_FALSE(menu->isEnabled(100));
    // Identifiers outside the table are refused, and so is the -1 that identifierOf gives for a
    // command without one.
    EXPECT_FALSE(menu->enableItem(6, MF_ENABLED));
    EXPECT_FALSE(menu->enableItem(-1, MF_ENABLED));

    EXPECT_TRUE(menu->checkItem(4, MF_CHECKED));
    EXPECT_TRUE(menu->isChecked(201));
    // checkCommand goes by command number and so reaches item 210, which no identifier can name.
    EXPECT_TRUE(menu->checkCommand(210, false));
    EXPECT_FALSE(menu->isChecked(210));
    EXPECT_FALSE(menu->checkCommand(999, true));
    EXPECT_TRUE(menu->setItemText(101, "&Open Another"));
    EXPECT_EQ(menu->item(101).text, "&Open Another");
}

TEST(MainWindow, CommandsReachTheirHandlers) {
    TestApp app;
    QMenu* data = mainOf(app)->menuBar()->actions()[0]->menu();
    data->actions()[0]->trigger();
    data->actions()[1]->trigger();
    app.runCommand(201);
    app.runCommand(200); // in the table without a handler
    app.runCommand(210); // not in the table
    app.runCommand(777); // not in the menu at all
    // Commands without a handler of their own end in the general one, which logs their number, and
    // the order of the calls is kept.
    EXPECT_EQ(app.log, (std::vector<std::string>{"new", "open", "samples", "command 200", "command 210", "command 777"}));
    // Choosing a checked item leaves its check mark to the program.
    QAction* checked = actionIn(mainOf(app)->menuBar()->actions()[1]->menu(), QString::fromUtf8("Größe"));
    // Qt flips a checkable action's mark when it is triggered, so left to itself the item would
    // end up unchecked.
    checked->trigger();
    EXPECT_TRUE(checked->isChecked());

    // Emitting the signal by hand reports the menu as opening without putting it on the screen.
    emit data->aboutToShow();
    EXPECT_EQ(app.opened, 1);
}

TEST(MainWindow, TitleAndDefaultSize) {
    // Keeps a setting from the surrounding environment from maximizing the window, which would
    // spoil the sizes checked below.
    ScopedEnv maximized("VEK_SHOW_MAXIMIZED", std::nullopt);
    TestApp app;
    // Qt reads "[*]" in a window title as the place of its modified mark. title() must still
    // return the program's text unchanged, so only the start of Qt's own title is compared.
    app.setTitle("VEK [M\xFCller [*]]");
    EXPECT_EQ(app.title(), "VEK [M\xFCller [*]]");
    EXPECT_TRUE(mainOf(app)->windowTitle().startsWith(QString::fromUtf8("VEK [Müller")));
    app.show();
    settle();
    // The default size is that of the client area; the menu bar comes on top of it.
    EXPECT_EQ(app.clientWidth(), 750);
    EXPECT_EQ(app.clientHeight(), 550);
    EXPECT_FALSE(mainOf(app)->isMaximized());
}

TEST(MainWindow, ShownMaximizedWhenTheStartAsksForIt) {
    ScopedEnv maximized("VEK_SHOW_MAXIMIZED", "1");
    TestApp app;
    app.show();
    settle();
    EXPECT_TRUE(mainOf(app)->isMaximized());
}

TEST(MainWindow, IconFromAnImageFile) {
    TempDir dir;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(QString::fromStdString(dir.file("vek.png"))));
    TestApp app;
    EXPECT_TRUE(app.setIcon(dir.file("vek.png")));
    EXPECT_FALSE(mainOf(app)->windowIcon().isNull());
    // A file that cannot be loaded is reported by the return value.
    EXPECT_FALSE(app.setIcon(dir.file("missing.png")));
}

TEST(MainWindow, QuitEndsTheLoopAndRemovesTheMenu) {
    TestApp app;
    app.show();
    app.quit();
    EXPECT_EQ(app.menu(), nullptr);
    EXPECT_FALSE(app.isVisible());
    // The program quit before the loop: it returns at once.
    EXPECT_EQ(runMessageLoop(), 0);
}

TEST(ChildWindows, PlacedAndKeptByFractions) {
    ScopedEnv maximized("VEK_SHOW_MAXIMIZED", std::nullopt);
    TestApp app;
    app.show();
    settle();
    RecordingView map(&app, WindowPlace::fractions(0.2, 0.1, 0.5, 0.5),
                      WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, "Map");
    // The fractions are taken of the 750 by 550 client area: 0.2 * 750 = 150, 0.1 * 550 = 55, and
    // half of each for the size.
    EXPECT_EQ(map.rect(), (WindowRect{150, 55, 375, 275}));
    auto* frame = dynamic_cast<WindowFrame*>(map.widget());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->hasCaption());
    // The given rectangle is the outer one: the border takes its width on both sides, and the
    // caption takes further height from the client.
    EXPECT_EQ(map.clientWidth(), 375 - 2 * frame->borderWidth());
    EXPECT_EQ(map.clientHeight(), 275 - 2 * frame->borderWidth() - frame->captionHeight());

    // The main window's height includes the menu bar, so 550 is added to it to bring the client
    // area to exactly 1100.
    mainOf(app)->resize(1500, mainOf(app)->height() + 550);
    settle();
    EXPECT_EQ(app.clientWidth(), 1500);
    EXPECT_EQ(map.rect(), (WindowRect{300, 110, 750, 550}));

    // Moved by the program or the user, it keeps its new place as fractions.
    map.move(150, 0, 300, 110);
    // 150 of 1500 and 110 of 1100 both give 0.1. The fractions are doubles, hence the tolerance.
    EXPECT_NEAR(map.placement().x, 0.1, 1e-9);
    EXPECT_NEAR(map.placement().height, 0.1, 1e-9);
    mainOf(app)->resize(750, mainOf(app)->height() - 550);
    settle();
    // The new fractions are applied, not the first ones: the width was 300 of 1500, or 0.2, which
    // is 150 of 750.
    EXPECT_EQ(map.rect(), (WindowRect{75, 0, 150, 55}));
    EXPECT_FALSE(map.sizes.empty());
}

TEST(ChildWindows, TitledBroughtToTopActivatedAndClosed) {
    TestApp app;
    app.show();
    settle();
    RecordingView a(&app, WindowPlace::pixels(0, 0, 200, 150), WS_CHILD | WS_CAPTION | WS_SYSMENU, "A");
    RecordingView b(&app, WindowPlace::pixels(50, 50, 200, 150), WS_CHILD | WS_CAPTION | WS_SYSMENU, "B");
    QWidget* client = app.clientWidget();
    a.bringToTop();
    // Qt keeps sibling widgets in stacking order, so the last child is the topmost.
    EXPECT_EQ(client->children().last(), a.widget());
    EXPECT_TRUE(dynamic_cast<WindowFrame*>(a.widget())->isActive());
    EXPECT_FALSE(dynamic_cast<WindowFrame*>(b.widget())->isActive());

    // A click in a child window brings it up and tells it.
    sendMouse(b.clientWidget(), QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
    sendMouse(b.clientWidget(), QEvent::MouseButtonRelease, 5, 5, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(client->children().last(), b.widget());
    // Press and release together count as one activation.
    EXPECT_EQ(b.activations, 1);

    b.setTitle("** B");
    EXPECT_EQ(b.title(), "** B");

    // With keepOpen set the view refuses to close: the request is counted, but the window stays
    // visible.
    a.keepOpen = true;
    a.close();
    EXPECT_EQ(a.closes, 1);
    EXPECT_TRUE(a.isVisible());
    b.close();
    EXPECT_EQ(b.closes, 1);
    EXPECT_FALSE(b.isVisible());
}

TEST(ChildWindows, CaptionBarGivenLater) {
    TestApp app;
    app.show();
    View list(&app, WindowPlace::pixels(0, 0, 120, 300));
    // Without a caption or border there is no frame, and one widget serves as both.
    EXPECT_EQ(list.widget(), list.clientWidget());
    list.setTitle("12/40");
    list.setCaptionBar(true);
    // The outer widget is now a frame, so it is fetched anew; a pointer taken from widget()
    // earlier would not be the frame.
    auto* frame = dynamic_cast<WindowFrame*>(list.widget());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->hasCaption());
    // The outer rectangle stays as it was and the caption takes its room from the client.
    EXPECT_EQ(list.rect(), (WindowRect{0, 0, 120, 300}));
    EXPECT_LT(list.clientHeight(), 300);
}

TEST(ChildWindows, DeletedWithTheirParentSafely) {
    // On the heap, so that it can be deleted while the view on the stack lives on.
    auto* app = new TestApp();
    RecordingView view(app, WindowPlace::pixels(0, 0, 10, 10));
    delete app; // takes the view's widget with it
    // The view object outlasts its widget: it reports itself invalid, ignores drawing and moving
    // requests and gives 0 for its width.
    EXPECT_FALSE(view.isValid());
    view.invalidate();
    view.move(1, 1, 5, 5);
    EXPECT_EQ(view.clientWidth(), 0);
}

TEST(Views, OwnScrollBarsWithRangesAndSteps) {
    TestApp app;
    app.show();
    RecordingView view(&app, WindowPlace::pixels(0, 0, 300, 200), WS_CHILD | WS_HSCROLL | WS_VSCROLL);
    ScrollBar* v = view.verticalScrollBar();
    ScrollBar* h = view.horizontalScrollBar();
    ASSERT_TRUE(v && h);
    // Empty ranges: the bars hide and leave the whole area to the client.
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(view.clientWidth(), 300);
    EXPECT_EQ(view.clientHeight(), 200);

    std::vector<int> moves;
    v->setScrollHandler([&](int p) { moves.push_back(p); });
    v->setRange(0, 100);
    // The first number is the line step and the second the page step.
    v->setSteps(4, 25);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(view.clientWidth(), 300 - systemMetric(SM_CXVSCROLL));
    EXPECT_EQ(view.clientHeight(), 200);

    v->setPosition(50); // the program's move: no callback
    EXPECT_EQ(v->position(), 50);
    EXPECT_TRUE(moves.empty());

    // The Qt bar is worked directly, as the user would do it, so the handler must run.
    auto* bar = static_cast<QScrollBar*>(v->clientWidget());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // One line down from 50 gives 54, and one page up from there 29.
    EXPECT_EQ(moves, (std::vector<int>{54, 29}));

    h->setRange(10, 400);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(view.clientHeight(), 200 - systemMetric(SM_CYHSCROLL));
    // A range with equal ends counts as empty, so the bar hides and its width returns to the
    // client.
    v->setRange(0, 0);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(view.clientWidth(), 300);
    // Hiding the bar by hand frees its room as well, though its range is not empty.
    h->hide();
    EXPECT_EQ(view.clientHeight(), 200);
    h->show();
    EXPECT_EQ(view.clientHeight(), 200 - systemMetric(SM_CYHSCROLL));
    // The last size told to the view must be the one that holds at the end.
    EXPECT_EQ(view.sizes.back(), (std::pair<int, int>{300, 200 - systemMetric(SM_CYHSCROLL)}));
}

TEST(Views, BarsShownFromTheResizeHandlerLieBesideTheClient) {
    // A view that shows its vertical bar once its client is resized, as a
    // grid does when it lays its rows out anew.
    struct Showing : RecordingView {
        using RecordingView::RecordingView;
        int resized(int w, int h) override {
            // Showing the bar narrows the client, so this handler can be called again from within
            // itself. It then sets the same range, which must not start another round.
            if (verticalScrollBar()) verticalScrollBar()->setRange(0, 10);
            return RecordingView::resized(w, h);
        }
    };
    TestApp app;
    app.show();
    Showing view(&app, WindowPlace::pixels(0, 0, 300, 200), WS_CHILD | WS_HSCROLL | WS_VSCROLL);
    // This bar lowers the client's height, and the resize that follows brings up the vertical bar
    // while the first layout is still under way.
    view.horizontalScrollBar()->setRange(0, 5);
    int bar = systemMetric(SM_CXVSCROLL);
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.clientWidth(), 300 - bar);
    QWidget* v = view.verticalScrollBar()->clientWidget();
    QWidget* h = view.horizontalScrollBar()->clientWidget();
    // Each bar stops short of the other and leaves a square corner free. With a bar of 16 the
    // vertical one is 284, 0, 16, 184 and the horizontal one 0, 184, 284, 16. One metric serves
    // for both, so they are taken to be equally thick.
    EXPECT_EQ(v->geometry(), QRect(300 - bar, 0, bar, 200 - bar));
    EXPECT_EQ(h->geometry(), QRect(0, 200 - bar, 300 - bar, bar));
}

TEST(Views, KeysGiveKeyCodesAndCharacters) {
    TestApp app;
    app.show();
    RecordingView view(&app, WindowPlace::pixels(0, 0, 100, 100));
    QWidget* w = view.clientWidget();
    // Qt reports Shift+Tab as a key of its own, Backtab; the view must still see Tab with Shift.
    sendKey(w, Qt::Key_Backtab, Qt::ShiftModifier);
    sendKey(w, Qt::Key_I, Qt::ControlModifier, QString(QChar(9)));
    sendKey(w, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(view.log, (std::vector<std::string>{"down Shift+Tab", "up Shift+Tab", "down Ctrl+I", "char \t",
                                                  "up Ctrl+I", "down A", "char a", "up A"}));
    // Keys stay with the window that has them: the main window hears none.
    EXPECT_TRUE(app.log.empty());
}

TEST(Views, MouseInClientCoordinatesWithKeyFlags) {
    TestApp app;
    app.show();
    RecordingView view(&app, WindowPlace::pixels(20, 30, 200, 100));
    QWidget* w = view.clientWidget();
    sendMouse(w, QEvent::MouseButtonPress, 10, 12, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, 15, 16, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(w, QEvent::MouseButtonRelease, 15, 16, Qt::LeftButton, Qt::NoButton);
    sendMouse(w, QEvent::MouseButtonDblClick, 15, 16, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    sendMouse(w, QEvent::MouseMove, 1, 2, Qt::NoButton, Qt::NoButton);
    sendMouse(w, QEvent::MouseButtonPress, 3, 4, Qt::RightButton, Qt::RightButton);
    // The flags are hexadecimal: 8000 for the left button held, 4000 for Shift, 2000 for Ctrl. A
    // move with the button and Shift gives C000, a double click with Ctrl A000. Positions count
    // from the view's own corner, so its place at 20,30 does not enter.
    EXPECT_EQ(view.log, (std::vector<std::string>{"down 10,12 8000", "move 15,16 C000", "up 15,16 0000",
                                                  "double 15,16 A000", "move 1,2 0000", "right 3,4 0000"}));
    view.captureMouse();
    EXPECT_TRUE(view.hasCapture());
    EXPECT_EQ(Window::captureWindow(), &view);
    view.releaseMouse();
    EXPECT_FALSE(view.hasCapture());
}

TEST(Views, FocusMovesWithKillAndSetFocus) {
    TestApp app;
    app.show();
    RecordingView a(&app, WindowPlace::pixels(0, 0, 50, 50));
    RecordingView b(&app, WindowPlace::pixels(60, 0, 50, 50));
    a.setFocus();
    b.setFocus();
    // Giving the focus to the window that already has it must tell neither window anything.
    b.setFocus();
    EXPECT_EQ(a.log, (std::vector<std::string>{"set focus", "kill focus"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"set focus"}));
    EXPECT_TRUE(b.hasFocus());
    EXPECT_EQ(Window::focusWindow(), &b);
}

TEST(Views, DrawingOutsidePaintShowsAtOnceAndNotXorRestores) {
    TestApp app;
    app.show();
    RecordingView view(&app, WindowPlace::pixels(0, 0, 100, 80));
    view.fill = rgb(0, 0, 255);
    view.updateNow();
    settle();
    // grab() renders the widget into a picture, so the pixel is what the widget shows and does not
    // depend on other windows on the screen.
    auto pixel = [&](int x, int y) { return view.clientWidget()->grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(pixel(30, 30), QColor(0, 0, 255));
    int paintsBefore = view.paints;

    auto rubberBand = [&] {
        // As a mouse handler draws a rubber band: not-XOR, outside paint.
        Display port(view.clientWidget());
        // Not-XOR with black inverts what lies beneath: blue 0,0,255 becomes 255,255,0. A second
        // pass inverts it back, so the same drawing both shows and removes the band.
        port.setROP2(R2_NOTXORPEN);
        port.setPen(Pen(1, PS_SOLID, rgb(0, 0, 0)));
        port.setBrush(Brush(rgb(0, 0, 0)));
        port.rectangle(20, 20, 60, 60);
    };
    rubberBand();
    settle();
    QColor banded = pixel(30, 30);
    EXPECT_NE(banded, QColor(0, 0, 255));
    rubberBand();
    settle();
    EXPECT_EQ(pixel(30, 30), QColor(0, 0, 255));
    // The picture was shown, the program's paint was not run again for it.
    EXPECT_LE(view.paints - paintsBefore, 3);

    // A repaint the program asks for paints afresh.
    rubberBand();
    // The band is still up here and is not drawn a second time; the fresh paint has to wipe it
    // out.
    view.invalidate();
    settle();
    EXPECT_EQ(pixel(30, 30), QColor(0, 0, 255));
}

TEST(PopupWindows, StayBesideTheirOwner) {
    TestApp app;
    app.show();
    settle();
    PopupWindow tools(&app, WindowPlace::pixels(10, 20, 120, 400), "Tools");
    // A popup window stays hidden until it is shown.
    EXPECT_FALSE(tools.isVisible());
    tools.show();
    settle();
    QWidget* w = tools.widget();
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(w->parentWidget(), app.widget());
    int x = 10, y = 20;
    // The popup was placed in its owner's client coordinates, but as a window of its own Qt gives
    // its position on the screen. clientToScreen converts x and y in place.
    app.clientToScreen(x, y);
    EXPECT_EQ(w->geometry().topLeft(), QPoint(x, y));
    EXPECT_EQ(tools.clientWidth(), 120);
    EXPECT_EQ(w->windowTitle(), "Tools");
}

TEST(HotKeys, TakenBeforeTheWindowAndReplaced) {
    TestApp app;
    app.show();
    struct Target {
        std::vector<std::string> calls;
        void select() { calls.push_back("select"); }
        void remove() { calls.push_back("remove"); }
    } target;
    // The low byte is the letter, 0x53 for S and 0x44 for D, and 0x2000 goes with Ctrl, as the
    // keys sent below show.
    addHotKey(0x2053, &target, hotKeyMethod<&Target::select>);
    addHotKey(0x2044, &target, hotKeyMethod<&Target::select>);
    addHotKey(0x2044, &target, hotKeyMethod<&Target::remove>); // replaces the first binding
    sendKey(app.clientWidget(), Qt::Key_S, Qt::ControlModifier);
    sendKey(app.clientWidget(), Qt::Key_D, Qt::ControlModifier);
    sendKey(app.clientWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"select", "remove"}));
    // Ctrl+E is bound to nothing and so reaches the window; the two bound keys leave no trace in
    // its log.
    EXPECT_EQ(app.log, (std::vector<std::string>{"key Ctrl+E"}));
    EXPECT_TRUE(hasHotKey(0x2044));
    // Removes every binding of this target at once. The bindings refer to a local object, so they
    // have to go before it does.
    removeHotKeys(&target);
    EXPECT_FALSE(hasHotKey(0x2044));
    EXPECT_FALSE(runHotKey(0x2053));
}

TEST(Cursor, WaitCursorNests) {
    beginWaitCursor();
    {
        WaitCursor wait;
        EXPECT_TRUE(waitCursorShown());
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The inner WaitCursor ended only its own level; the one begun before it still holds.
    EXPECT_TRUE(waitCursorShown());
    endWaitCursor();
    EXPECT_FALSE(waitCursorShown());
    // Qt keeps a stack of override cursors, and null shows that none was left on it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    endWaitCursor(); // one end too many changes nothing
    beginWaitCursor();
    beginWaitCursor();
    // Drops both levels at once, however many were begun.
    setArrowCursor();
    EXPECT_FALSE(waitCursorShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Help, PagesOfTheInstallationDirectory) {
    TempDir install;
    ASSERT_TRUE(writeFile(install.file("VEK.html"), "<html><head><title>VEK Help</title></head><body>Index</body></html>"));
    ScopedEnv vek("VEK", install.path());
    // The script expects the message for the missing page, so it has to be in place before show()
    // is called for it.
    ScriptedSession s("expect \"The help page for \\\"strato\\\" is not installed.\"\n");
    // Only the base name of the old path counts: directory and extension are dropped, and vek
    // finds VEK.html in the directory named by the VEK variable although the case differs.
    EXPECT_EQ(HelpWindow::pageFile("C:\\VEK\\vek.hlp"), install.file("VEK.html"));
    EXPECT_TRUE(HelpWindow::show("C:\\VEK\\vek.hlp"));
    ASSERT_TRUE(HelpWindow::window());
    EXPECT_TRUE(HelpWindow::window()->isVisible());
    // The window takes its title from the page's own title element.
    EXPECT_EQ(HelpWindow::window()->windowTitle(), "VEK Help");
    EXPECT_TRUE(HelpWindow::window()->toPlainText().contains("Index"));
    // A page that is not there gives the message the script expects and false.
    EXPECT_FALSE(HelpWindow::show("strato"));
    EXPECT_EQ(s.transcript().front(), "help " + install.file("VEK.html"));
    HelpWindow::close();
    EXPECT_FALSE(HelpWindow::window());
    // True only once the expected message has really appeared.
    EXPECT_TRUE(s.finished());
}
