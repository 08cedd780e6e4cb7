// PFView: the view of the cross section, a map view on the section's
// coordinate system that shows its recorded drawing. The view owns the
// section and holds one more reference of the stored object while it shows
// it. Closing the view takes it out of the application's child windows,
// which deletes it and lets the section go.
#pragma once

#include "dataprog/mapview.h"
#include "profila/profilasection.h"

#include <memory>
#include <string>

class PFView : public MapView {
public:
    // For the class registry: no window.
    PFView();
    PFView(std::unique_ptr<ProfilaSection> section, Window* parent, const WindowPlace& place,
           const std::string& title);
    ~PFView() override;

    ProfilaSection* section() const { return section_; }

private:
    ProfilaSection* section_ = nullptr; // the map view's map
};
