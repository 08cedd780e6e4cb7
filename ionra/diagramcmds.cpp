// The diagram commands of the chemistry samples program: a diagram of the
// group, or the Stiff diagram of the current sample, shown in a view,
// printed into its report form's drawing field, or stored under a name.
#include "ionra/chemistry.h"

#include "dataprog/dgsavedrw.h"
#include "dataprog/formview.h"
#include "dataprog/reportform.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "ionra/ionrafile.h"
#include "ionra/piper.h"
#include "ionra/shoeller.h"
#include "ionra/stiff.h"
#include "ionra/wilcox.h"
#include "objbase/namedobj.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"

#include <memory>
#include <string>

namespace {

constexpr int kScreenWidth = 1200;
constexpr int kScreenHeight = 1500;
constexpr int kStiffScreenHeight = 800;

struct DiagramKind {
    const char* title;
    const char* saveTitle;
    const char* field;
    int screenHeight;
};

const DiagramKind kDiagrams[] = {
    {"Piper Diagram", "Save Piper Diagram", "Piper", kScreenHeight},
    {"Wilcox Diagram", "Save Wilcox Diagram", "Wilcox", kScreenHeight},
    {"Stiff Diagram", "Save Stiff Diagram", "Stiff", kStiffScreenHeight},
    {"Schoeller Diagram", "Save Schoeller Diagram", "Schoeller", kScreenHeight},
};

// The fields the Stiff diagram reads, in the order it takes them.
const char* const kStiffFields[Stiff::kValueCount] = {"Mg", "Ca", "Na", "K", "Cl", "Fe", "SO4", "HCO3", "CO3", "NO3"};

} // namespace

std::unique_ptr<OBaseDrawing> Chemistry::stiffOfCurrentSample(int width, int height, int display) {
    IonraFile* file = samples();
    if (!file) return nullptr;
    double values[Stiff::kValueCount] = {};
    bool given[Stiff::kValueCount] = {};
    for (int i = 0; i < Stiff::kValueCount; ++i) given[i] = SampleDiagram::fieldValue(file, kStiffFields[i], values[i]);
    const std::string well = trimmedText(file->keyText());
    file->collectValues();
    // Refused unless strictly below the limit; a balance that is no number
    // is none.
    const double error = file->balanceError();
    if (!(error < balanceLimit_)) {
        messageBox(formatText("%s\n%s", well.c_str(), "Cations and anions do not balance"));
        return nullptr;
    }
    const struct {
        bool given;
        const char* name;
    } required[] = {{given[Stiff::Mg], "Magnesium"},
                    {given[Stiff::Ca], "Calcium"},
                    {given[Stiff::Na] || given[Stiff::K], "Sodium"},
                    {given[Stiff::HCO3] || given[Stiff::CO3], "Bicarbonate"},
                    {given[Stiff::SO4], "Sulphate"},
                    {given[Stiff::Cl], "Cloride"}};
    for (const auto& r : required) {
        if (!r.given) {
            messageBox(formatText("%s\n%s\n%s", well.c_str(), "Analysis incomplete", r.name));
            return nullptr;
        }
    }
    // The diagram's mark of a constituent that was not analysed.
    for (int i : {static_cast<int>(Stiff::Fe), static_cast<int>(Stiff::NO3)})
        if (!given[i]) values[i] = -0.0001;
    Stiff stiff(width, height, display, well.c_str(), values);
    return stiff.takeDrawing();
}

std::unique_ptr<OBaseDrawing> Chemistry::buildDiagram(int which, int width, int height, int display) {
    IonraFile* file = samples();
    WaitCursor wait;
    switch (which) {
    case PiperDiagram:
        return Piper(file, width, height, display).plotSamples();
    case WilcoxDiagram:
        return Wilcox(file, width, height, display).plotSamples();
    case StiffDiagram:
        return stiffOfCurrentSample(width, height, display);
    default:
        return Shoeller(file, width, height, schoellerMinimum_, schoellerMaximum_, display).plotSamples();
    }
}

void Chemistry::showDiagram(int which) {
    IonraFile* file = samples();
    if (!file || !storeShownRecord()) return;
    const DiagramKind& kind = kDiagrams[which];
    std::unique_ptr<OBaseDrawing> drawing = buildDiagram(which, kScreenWidth, kind.screenHeight, 1);
    file->showRecord();
    if (!drawing) return;
    auto* view = new FormView(drawing->ref, this, WindowPlace::fractions(0.2, 0.0, 0.8, 1.0), FormView::kStyle,
                              kind.title);
    // The view's form holds the drawing now.
    drawing.reset();
    addChildWindow(view);
}

void Chemistry::showPiper() { showDiagram(PiperDiagram); }

void Chemistry::showWilcox() { showDiagram(WilcoxDiagram); }

void Chemistry::showStiff() { showDiagram(StiffDiagram); }

void Chemistry::showSchoeller() { showDiagram(SchoellerDiagram); }

void Chemistry::printPiper() {
    if (setReportForm("TableForm.Chemistry.Piper")) tableReport(selectionLevel());
}

void Chemistry::printWilcox() {
    if (setReportForm("TableForm.Chemistry.Wilcox")) tableReport(selectionLevel());
}

void Chemistry::printStiff() {
    if (setReportForm("RecordForm.Chemistry.Stiff")) recordReport();
}

void Chemistry::printSchoeller() {
    if (setReportForm("TableForm.Chemistry.Schoeller")) tableReport(selectionLevel());
}

void Chemistry::bindReportDiagrams() {
    if (!samples() || !reportForm()) return;
    for (int which : {PiperDiagram, WilcoxDiagram, SchoellerDiagram}) {
        int start = 0, width = 0, height = 0;
        DrawField* field = findFormFieldRect(kDiagrams[which].field, start, width, height, this);
        if (!field) continue;
        std::unique_ptr<OBaseDrawing> drawing = buildDiagram(which, width, height, 0);
        if (drawing) field->setDrawing(drawing.get());
    }
}

void Chemistry::bindStiffField() {
    if (!samples() || !reportForm()) return;
    int start = 0, width = 0, height = 0;
    DrawField* field = findFormFieldRect(kDiagrams[StiffDiagram].field, start, width, height, this);
    if (!field) return;
    std::unique_ptr<OBaseDrawing> drawing = buildDiagram(StiffDiagram, width, height, 0);
    // A sample that cannot be drawn leaves the field empty, not with the
    // drawing of a record printed before.
    if (drawing) {
        field->setDrawing(drawing.get());
    } else {
        field->clearDrawing();
    }
}

void Chemistry::saveDiagram(int which) {
    IonraFile* file = samples();
    if (!file || !storeShownRecord()) return;
    const DiagramKind& kind = kDiagrams[which];
    // Proposed: the size the screen shows, in millimetres.
    DgSaveDrw dialog(kind.saveTitle, "", kScreenWidth / 10, kind.screenHeight / 10, true, this);
    if (!dialog.result) return;
    // The drawing's extent is 16 bits of tenths of a millimetre.
    if (dialog.width > 3276 || dialog.height > 3276) {
        messageBox("The drawing can be at most 3276 mm wide and high.");
        return;
    }
    std::unique_ptr<OBaseDrawing> drawing = buildDiagram(which, dialog.width * 10, dialog.height * 10, 0);
    file->showRecord();
    if (drawing) saveObjectAs(dialog.name.c_str(), *drawing);
}

void Chemistry::savePiper() { saveDiagram(PiperDiagram); }

void Chemistry::saveWilcox() { saveDiagram(WilcoxDiagram); }

void Chemistry::saveStiff() { saveDiagram(StiffDiagram); }

void Chemistry::saveSchoeller() { saveDiagram(SchoellerDiagram); }
