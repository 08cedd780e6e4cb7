#include "profila/pfview.h"

#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "platform/core/classregistry.h"

VEK_REGISTER_CLASS(PFView, MapView);

PFView::PFView() = default;

PFView::PFView(std::unique_ptr<ProfilaSection> section, Window* parent, const WindowPlace& place,
               const std::string& title)
    : MapView(section.get(), parent, place, kStyle, title), section_(section.release()) {
    if (section_ && !section_->isNull() && currentObjects()) currentObjects()->addRef(section_->ref, 1);
}

PFView::~PFView() {
    if (section_ && !section_->isNull() && currentObjects()) currentObjects()->addRef(section_->ref, -1);
}
