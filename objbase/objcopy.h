// Deep copies of stored objects: a report form is printed from a copy, so
// that filling it never touches the stored form.
#pragma once

#include "objbase/objref.h"

// A new stored object of the source's kind holding a deep copy of it: an
// elementary object byte for byte, any other element by element with each
// object referred to copied in turn (an element that would lead back to an
// object being copied, or deeper than a dump reaches, stays empty). The
// handle is the copy's only reference: releasing it deletes the copy. A null
// handle for a null source or without an open data base.
ObjRef copyObject(const ObjRef& source);
