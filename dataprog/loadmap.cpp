// The frame's Load Map command and the picks of wells on the map.
#include "dataprog/fileeditor.h"
#include "dataprog/floatlst.h"
#include "dataprog/mapselect.h"
#include "dataprog/mapsview.h"
#include "dataprog/obaseefile.h"
#include "graphics/area.h"
#include "graphics/xycs.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/views/cursor.h"

#include <memory>

namespace {

constexpr int kMapNameSize = 100;

// The view's program, when a data program shows it.
FileEditor* editorOf(MapView* view) { return view ? dynamic_cast<FileEditor*>(view->parent()) : nullptr; }

void clickCallback(double& x, double& y, void* client) {
    auto* view = static_cast<MapView*>(client);
    if (FileEditor* app = editorOf(view)) app->pickNearestWell(view->map(), x, y);
}

// After a selection the next click picks a well again.
void handClickBack(MapView* view) {
    if (Window::isAlive(view)) view->setClickCallback(view, clickCallback);
}

void rectangleCallback(double* x, double* y, void* client) {
    auto* view = static_cast<MapView*>(client);
    if (FileEditor* app = editorOf(view)) app->selectInRectangle(view->map(), x, y);
    handClickBack(view);
}

void areaCallback(Area* area, void* client) {
    std::unique_ptr<Area> owned(area);
    auto* view = static_cast<MapView*>(client);
    if (FileEditor* app = editorOf(view); app && owned) app->selectInArea(view->map(), *owned);
    handClickBack(view);
}

void pointsCallback(DoubleLst& x, DoubleLst& y, void* client) {
    auto* view = static_cast<MapView*>(client);
    if (FileEditor* app = editorOf(view)) app->selectNearestToPoints(view->map(), x, y);
    handClickBack(view);
}

// The marks were written past the index: its counts and list again.
void refill(Index& index) {
    if (index.listBox) index.refillList();
    else index.recount();
}

} // namespace

void FileEditor::loadMapCommand() { loadMap(0.2, 0.0, 0.8, 1.0); }

void FileEditor::loadMap(double x, double y, double width, double height) {
    static const int16_t maps[] = {KindXYCoordSystem, 0};
    char name[kMapNameSize] = {};
    const int32_t ref = pickObjectName("Load Map", "Select an existing map", maps, name, sizeof name);
    ObjMngr* objects = currentObjects();
    if (ref <= 0 || !objects || objects->kindOf(ref) != KindXYCoordSystem) return;
    auto* view = new MapSelView(new XYCoordSys(ref), this, WindowPlace::fractions(x, y, width, height),
                                MapView::kStyle, trimmedText(name));
    view->setRectangleCallback(view, rectangleCallback);
    view->setAreaCallback(view, areaCallback);
    view->setSelectCallback(view, pointsCallback);
    view->setClickCallback(view, clickCallback);
    addChildWindow(view);
}

template <typename Pick> int FileEditor::pickOnMap(const XYCoordSys* map, bool& stored, Pick&& pick) {
    stored = false;
    if (!dataFile_ || !dataFile_->index || !WellPicker(*dataFile_, map).hasFields()) return -1;
    stored = storeShownRecord() != 0;
    Index& index = *dataFile_->index;
    int answer = 0;
    {
        WaitCursor wait;
        // Walked record by record, the list would follow every one.
        if (index.listBox) index.listBox->resetContent();
        WellPicker picker(*dataFile_, map);
        answer = pick(picker, selectionLevel_);
    }
    return answer;
}

// After a selection: the first selected record; when the record shown
// could not be stored it stays, its key current in the list again.
void FileEditor::showSelection(bool stored, int shown) {
    Index& index = *dataFile_->index;
    refill(index);
    if (stored) showFirstRecord();
    else index.gotoPosition(shown);
}

void FileEditor::selectInRectangle(const XYCoordSys* map, const double* x, const double* y) {
    bool stored = false;
    int shown = -1;
    const int done = pickOnMap(map, stored, [&](WellPicker& picker, int level) {
        shown = dataFile_->index->dictionary ? dataFile_->index->dictionary->current : -1;
        return picker.selectInRectangle(level, x[0], x[1], y[0], y[1]);
    });
    if (done >= 0) showSelection(stored, shown);
}

void FileEditor::selectInArea(const XYCoordSys* map, Area& area) {
    bool stored = false;
    int shown = -1;
    const int done = pickOnMap(map, stored, [&](WellPicker& picker, int level) {
        shown = dataFile_->index->dictionary ? dataFile_->index->dictionary->current : -1;
        return picker.selectInArea(level, area);
    });
    if (done >= 0) showSelection(stored, shown);
}

void FileEditor::selectNearestToPoints(const XYCoordSys* map, const DoubleLst& x, const DoubleLst& y) {
    bool stored = false;
    int shown = -1;
    const int done = pickOnMap(map, stored, [&](WellPicker& picker, int level) {
        shown = dataFile_->index->dictionary ? dataFile_->index->dictionary->current : -1;
        return picker.selectNearestToPoints(level, x, y);
    });
    if (done >= 0) showSelection(stored, shown);
}

void FileEditor::pickNearestWell(const XYCoordSys* map, double x, double y) {
    bool stored = false;
    int shown = -1;
    const int picked = pickOnMap(map, stored, [&](WellPicker& picker, int level) {
        shown = dataFile_->index->dictionary ? dataFile_->index->dictionary->current : -1;
        // -1 (no well has a position) is an answer here too.
        return picker.pickNearest(level, x, y) + 1;
    });
    if (picked < 0) return;
    Index& index = *dataFile_->index;
    refill(index);
    if (!stored) {
        index.gotoPosition(shown);
        return;
    }
    // The picked well, else the one that was current.
    const int at = picked > 0 ? picked - 1 : shown;
    const char* key = index.gotoPosition(at) ? index.dictionary->currentName() : nullptr;
    if (key && dataFile_->seek(std::string(key).c_str())) dataFile_->loadRecord();
    else dataFile_->clearRecord();
    dataFile_->showRecord();
}
