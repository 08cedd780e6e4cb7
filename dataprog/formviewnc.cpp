#include "dataprog/formviewnc.h"

#include "forms/field.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <algorithm>

VEK_REGISTER_CLASS(FormViewNC, View);

std::unique_ptr<Form> formOfObject(int32_t object) {
    ObjMngr* objects = currentObjects();
    if (object <= 0 || !objects) return nullptr;
    switch (objects->kindOf(object)) {
    case KindForm: return std::make_unique<Form>(object);
    case KindDrawing: {
        auto form = std::make_unique<Form>();
        OBaseDrawing drawing(object);
        int w = 0, h = 0;
        drawing.size(w, h);
        auto* field = new DrawField();
        field->setRect(0, 0, w, h);
        field->setDrawing(&drawing);
        form->addField(field, true);
        return form;
    }
    default: return nullptr;
    }
}

FormViewNC::FormViewNC() = default;

FormViewNC::FormViewNC(int32_t object, Window* parent, const WindowPlace& place, unsigned style,
                       const std::string& title)
    : View(parent, place, style, title), form_(formOfObject(object)) {
    if (form_ && clientWidget()) {
        // Laid out once with a port on this display, so that the fields
        // know where they lie before the first paint; the layout only
        // measures, so no picture of the window is drawn for it.
        Display display(clientWidget(), Display::MeasureOnly{});
        form_->openPortOn(&display);
        form_->closePort();
    }
    for (ScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        if (!bar) continue;
        const bool horizontal = bar == horizontalScrollBar();
        bar->setScrollHandler([this, horizontal](int position) { scrolled(horizontal, position); });
    }
    updateScrollBars();
}

FormViewNC::~FormViewNC() {
    if (!form_) return;
    // Nothing the view did to its copy goes back into the stored form.
    for (int i = 0; i < form_->count(); ++i) form_->fieldAt(i)->markUnchanged();
    form_->markUnchanged();
    form_.reset();
}

void FormViewNC::clientInForm(int& width, int& height) const {
    width = clientWidth();
    height = clientHeight();
    if (FormPort* port = form_ ? form_->port() : nullptr) port->pointToForm(width, height);
}

void FormViewNC::updateScrollBars() {
    if (!form_ || updatingBars_) return;
    updatingBars_ = true;
    int x = 0, y = 0, w = 0, h = 0;
    form_->boundingBox(x, y, w, h);
    auto set = [](ScrollBar* bar, int extent, int client, int position) {
        if (!bar) return;
        const int range = std::max(0, extent - client);
        bar->setRange(0, range);
        bar->setSteps(std::max(1, range / 16), std::max(1, range / 4));
        bar->setPosition(std::clamp(position, 0, range));
    };
    // Showing one bar narrows the client area, which may call for the other.
    for (int pass = 0; pass < 3; ++pass) {
        int cw = 0, ch = 0;
        clientInForm(cw, ch);
        set(horizontalScrollBar(), x + w, cw, -form_->originX());
        set(verticalScrollBar(), y + h, ch, -form_->originY());
        int nw = 0, nh = 0;
        clientInForm(nw, nh);
        if (nw == cw && nh == ch) break;
    }
    updatingBars_ = false;
}

void FormViewNC::setOrigin(int x, int y) {
    if (!form_ || (x == form_->originX() && y == form_->originY())) return;
    form_->setOrigin(x, y);
    if (ScrollBar* h = horizontalScrollBar()) h->setPosition(-x);
    if (ScrollBar* v = verticalScrollBar()) v->setPosition(-y);
    invalidate();
    updateNow();
}

void FormViewNC::scrolled(bool horizontal, int position) {
    if (!form_) return;
    if (horizontal) setOrigin(-position, form_->originY());
    else setOrigin(form_->originX(), -position);
}

int FormViewNC::paint(Port& port) {
    if (form_) {
        form_->openPortOn(&port);
        form_->draw();
        form_->closePort();
    }
    return 1;
}

int FormViewNC::resized(int width, int height) {
    (void)width;
    (void)height;
    updateScrollBars();
    // A view grown past the end of its form shows it from where the bars
    // came to rest, never cut at the top with room left below.
    if (form_) {
        ScrollBar* h = horizontalScrollBar();
        ScrollBar* v = verticalScrollBar();
        setOrigin(h ? -h->position() : form_->originX(), v ? -v->position() : form_->originY());
    }
    return 1;
}
