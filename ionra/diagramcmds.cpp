// The diagram commands of the chemistry samples program: a diagram of the
// group shown in a view, printed into its report form's drawing field, or
// stored under a name.
#include "ionra/chemistry.h"

#include "dataprog/dgsavedrw.h"
#include "dataprog/formview.h"
#include "dataprog/reportform.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "ionra/ionrafile.h"
#include "ionra/piper.h"
#include "ionra/wilcox.h"
#include "objbase/namedobj.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"

#include <memory>

namespace {

using DiagramBuilder = std::unique_ptr<OBaseDrawing> (*)(IonraFile*, int, int, int);

template <class Diagram> std::unique_ptr<OBaseDrawing> build(IonraFile* file, int width, int height, int display) {
    Diagram diagram(file, width, height, display);
    return diagram.plotSamples();
}

constexpr int kScreenWidth = 1200;
constexpr int kScreenHeight = 1500;

} // namespace

void Chemistry::showDiagram(int which) {
    IonraFile* file = samples();
    if (!file || !storeShownRecord()) return;
    const DiagramBuilder builder = which == PiperDiagram ? &build<Piper> : &build<Wilcox>;
    std::unique_ptr<OBaseDrawing> drawing;
    {
        WaitCursor wait;
        drawing = builder(file, kScreenWidth, kScreenHeight, 1);
    }
    file->showRecord();
    if (!drawing) return;
    auto* view = new FormView(drawing->ref, this, WindowPlace::fractions(0.2, 0.0, 0.8, 1.0), FormView::kStyle,
                              which == PiperDiagram ? "Piper Diagram" : "Wilcox Diagram");
    // The view's form holds the drawing now.
    drawing.reset();
    addChildWindow(view);
}

void Chemistry::showPiper() { showDiagram(PiperDiagram); }

void Chemistry::showWilcox() { showDiagram(WilcoxDiagram); }

void Chemistry::printPiper() {
    if (setReportForm("TableForm.Chemistry.Piper")) tableReport(selectionLevel());
}

void Chemistry::printWilcox() {
    if (setReportForm("TableForm.Chemistry.Wilcox")) tableReport(selectionLevel());
}

void Chemistry::bindReportDiagrams() {
    IonraFile* file = samples();
    if (!file || !reportForm()) return;
    const struct {
        const char* field;
        DiagramBuilder builder;
    } diagrams[] = {{"Piper", &build<Piper>}, {"Wilcox", &build<Wilcox>}};
    for (const auto& d : diagrams) {
        int start = 0, width = 0, height = 0;
        DrawField* field = findFormFieldRect(d.field, start, width, height, this);
        if (!field) continue;
        std::unique_ptr<OBaseDrawing> drawing;
        {
            WaitCursor wait;
            drawing = d.builder(file, width, height, 0);
        }
        if (drawing) field->setDrawing(drawing.get());
    }
}

void Chemistry::saveDiagram(int which) {
    IonraFile* file = samples();
    if (!file || !storeShownRecord()) return;
    const bool piper = which == PiperDiagram;
    // Proposed: the size the screen shows, in millimetres.
    DgSaveDrw dialog(piper ? "Save Piper Diagram" : "Save Wilcox Diagram", "", kScreenWidth / 10, kScreenHeight / 10,
                     true, this);
    if (!dialog.result) return;
    // The drawing's extent is 16 bits of tenths of a millimetre.
    if (dialog.width > 3276 || dialog.height > 3276) {
        messageBox("The drawing can be at most 3276 mm wide and high.");
        return;
    }
    std::unique_ptr<OBaseDrawing> drawing;
    {
        WaitCursor wait;
        drawing = (piper ? &build<Piper> : &build<Wilcox>)(file, dialog.width * 10, dialog.height * 10, 0);
    }
    file->showRecord();
    if (drawing) saveObjectAs(dialog.name.c_str(), *drawing);
}

void Chemistry::savePiper() { saveDiagram(PiperDiagram); }

void Chemistry::saveWilcox() { saveDiagram(WilcoxDiagram); }
