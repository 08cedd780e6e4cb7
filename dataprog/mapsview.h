// MapSelView: a map view with selection tools: below the zoom buttons of its
// tool window "Sel.In Rect.", "Sel.Points", "End Points", "Sel.In Area",
// "End Point" and "End Area", enabled as the mode allows; the points
// clicked between "Sel.Points" and "End Points" go to the points callback.
#pragma once

#include "dataprog/floatlst.h"
#include "dataprog/mapview.h"

#include <memory>

class PushButton;

class MapSelView : public MapView {
public:
    using PointsCallback = void (*)(DoubleLst& x, DoubleLst& y, void* client);
    enum Tool : int { SelectInRect, SelectPoints, EndPoints, SelectInArea, EndPoint, EndArea, ToolCount };

    // For the class registry: no window.
    MapSelView();
    MapSelView(XYCoordSys* map, Window* parent, const WindowPlace& place, unsigned style = kStyle,
               const std::string& title = "");
    ~MapSelView() override;

    // The lists stay the view's.
    void setSelectCallback(void* client, PointsCallback function);

    PushButton* tool(Tool which) const { return tools_[which]; }
    // Collecting points now.
    bool collectingPoints() const { return collecting_; }
    const DoubleLst& pointsX() const { return *xs_; }
    const DoubleLst& pointsY() const { return *ys_; }

    // What each button does.
    void press(Tool which);

protected:
    void clicked(double x, double y) override;

private:
    // The buttons that may be pressed now: the initial three, or the mode's.
    void enableTools(std::initializer_list<Tool> enabled);

    PushButton* tools_[ToolCount] = {};
    std::unique_ptr<DoubleLst> xs_ = std::make_unique<DoubleLst>();
    std::unique_ptr<DoubleLst> ys_ = std::make_unique<DoubleLst>();
    void* pointsClient_ = nullptr;
    PointsCallback pointsFunction_ = nullptr;
    bool collecting_ = false;
};
