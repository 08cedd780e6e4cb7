#include "dataprog/mapsview.h"

#include "platform/core/classregistry.h"
#include "platform/views/controls.h"

VEK_REGISTER_CLASS(MapSelView, MapView);

namespace {
const char* const kToolTexts[] = {"Sel.In Rect.", "Sel.Points", "End Points", "Sel.In Area", "End Point", "End Area",
                                  nullptr};
} // namespace

MapSelView::MapSelView() = default;

MapSelView::MapSelView(XYCoordSys* map, Window* parent, const WindowPlace& place, unsigned style,
                       const std::string& title)
    : MapView(map, parent, place, style, title) {
    PushButton* const* buttons = createToolWindow(kToolTexts);
    for (int i = 0; buttons && buttons[i] && i < ToolCount; ++i) {
        tools_[i] = buttons[i];
        tools_[i]->setHandler([this, i](Control&, int n) {
            if (n == NotifyClicked) press(static_cast<Tool>(i));
        });
    }
    enableTools({SelectInRect, SelectPoints, SelectInArea});
}

MapSelView::~MapSelView() = default;

void MapSelView::setSelectCallback(void* client, PointsCallback function) {
    pointsClient_ = client;
    pointsFunction_ = function;
}

void MapSelView::enableTools(std::initializer_list<Tool> enabled) {
    for (int i = 0; i < ToolCount; ++i) {
        if (!tools_[i]) continue;
        bool on = false;
        for (Tool t : enabled)
            on = on || t == i;
        tools_[i]->enable(on);
    }
}

void MapSelView::clicked(double x, double y) {
    if (!collecting_) {
        MapView::clicked(x, y);
        return;
    }
    xs_->append(x);
    ys_->append(y);
}

void MapSelView::press(Tool which) {
    auto state = [this](Tool t, bool down) {
        if (tools_[t]) tools_[t]->setState(down);
    };
    switch (which) {
    case SelectInRect:
        state(SelectInRect, true);
        startRectangle();
        state(SelectInRect, false);
        enableTools({SelectInRect, SelectPoints, SelectInArea});
        break;
    case SelectPoints:
        state(SelectPoints, true);
        xs_ = std::make_unique<DoubleLst>();
        ys_ = std::make_unique<DoubleLst>();
        collecting_ = true;
        enableTools({SelectPoints, EndPoints});
        break;
    case EndPoints: {
        collecting_ = false;
        state(SelectPoints, false);
        enableTools({SelectInRect, SelectPoints, SelectInArea});
        if (pointsFunction_ && pointsClient_) pointsFunction_(*xs_, *ys_, pointsClient_);
        break;
    }
    case SelectInArea:
        state(SelectInArea, true);
        startArea();
        enableTools({SelectInArea, EndPoint, EndArea});
        break;
    case EndPoint: endRing(); break;
    case EndArea:
        state(SelectInArea, false);
        enableTools({SelectInRect, SelectPoints, SelectInArea});
        finishPick();
        break;
    case ToolCount: break;
    }
}
