// Form: a stored entry or report form, an ordered list of fields on a page
// in tenths of a millimetre, with a zoom and a scroll origin, drawn through
// one FormPort on a window, a picture or the printer. Element 0 of the form
// object is an object sequence of the fields' references in form order;
// each field stores itself.
#pragma once

#include "objbase/obseq.h"

#include <cstdint>
#include <memory>
#include <vector>

class Field;
class FormPort;
class Port;
class Printer;

// Where printed pages go: a display for each page, finished after it. The
// printer is the one of Form::print; tests draw pages into pictures.
class PageTarget {
public:
    virtual ~PageTarget() = default;
    // The display the next page is drawn on (owned by the target).
    virtual Port* beginPage() = 0;
    // The page has been drawn through a port that is still open on it.
    virtual void endPage(Port* display) = 0;
    // The port is closed and gone; the display may go too.
    virtual void closePage(Port* display) = 0;
};

class Form : public ObSeqObj {
public:
    // A new empty form (kind 13), changed.
    Form();
    // A handle on a stored form with its fields loaded, unchanged.
    explicit Form(int32_t ref);
    // Closes and deletes the port, stores the form when changed, deletes
    // the fields it owns.
    ~Form() override;

    virtual void rectToDevice(int& x, int& y, int& w, int& h) const;
    virtual void pointToDevice(int& x, int& y) const;
    virtual int lengthToDevice(int value) const;
    virtual FormPort* port() const;
    virtual int isOnScreen() const;

    // Appends the field (owned: deleted with the form), lays it out.
    void addField(Field* field, bool owned);
    // Takes the field out without deleting it; the form stays unchanged.
    void removeField(Field* field);
    int count() const { return static_cast<int>(fields_.size()); }
    Field* fieldAt(int index) const;
    int indexOf(const Field* field) const;
    // The first field of that name (blank-padded comparison).
    Field* findField(const char* name) const;

    void store();
    bool isChanged() const { return changed_; }
    void markChanged() { changed_ = true; }
    void markUnchanged() { changed_ = false; }

    // A port of the form's own opened on the display; every field is laid
    // out with it and it stays open.
    void openPortOn(Port* display);
    // Takes the port (owned), opens it and lays out every field.
    void setPort(FormPort* port);
    void closePort();
    bool portInstalled() const { return portInstalled_; }

    void draw();
    // Prints on the printer of WIN.INI, page by page while data columns
    // have values left; the number of pages.
    int print();
    int print(PageTarget& target);

    void sortFields();
    Field* prevField(const Field* field) const;
    Field* nextField(const Field* field) const;
    Field* fieldAbove(const Field* field) const;
    Field* fieldBelow(const Field* field) const;
    // Union of the field rectangles; 0, 0, 0, 0 for an empty form.
    void boundingBox(int& x, int& y, int& w, int& h) const;

    // Report values by field name: a data field's value (trimmed, a blank
    // for null), a further value of a data column.
    void setDataText(const char* name, const char* text);
    void addColumnValue(const char* name, const char* text);
    // Binds every drawing field to the stored drawing (or coordinate
    // system's drawing) of its name.
    void bindDrawings();

    void setZoom(int numerator, int denominator);
    int zoomNumerator() const { return zoomNum_; }
    int zoomDenominator() const { return zoomDen_; }
    // A value through the zoom (32-bit, truncating).
    int zoom(int value) const;
    // The inverse, device lengths to unzoomed ones.
    int unzoom(int value) const;
    void setOrigin(int x, int y);
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // Union box of the fields added.
    int width() const { return extentW_; }
    int height() const { return extentH_; }

    // Lays out every field with the port (when there is one).
    void layoutFields();

private:
    void releasePort();
    // Draws one page; true when no data column has values left.
    bool drawPage(FormPort& port);

    std::unique_ptr<FormPort> port_;
    std::vector<Field*> fields_;
    std::vector<uint8_t> owned_;
    bool portInstalled_ = false;
    int16_t zoomNum_ = 1;
    int16_t zoomDen_ = 1;
    bool changed_ = true;
    int16_t originX_ = 0;
    int16_t originY_ = 0;
    int16_t extentW_ = 0;
    int16_t extentH_ = 0;
    int16_t extentLeft_ = 32767;
    int16_t extentTop_ = 32767;
};

// The misalignment of two fields: (|left1 - left2| + |right1 - right2|) / 4.
int fieldMisalignment(const Field& a, const Field& b);
