// HarfBuzz objects owned by unique pointers that destroy them.
#pragma once

#include <hb.h>

#include <memory>

template <class T, void (*destroy)(T*)>
struct PPHbDestroy {
  void operator()(T* object) const { destroy(object); }
};

// An object of type T, given up with `destroy`.
template <class T, void (*destroy)(T*)>
using PPHbHandle = std::unique_ptr<T, PPHbDestroy<T, destroy>>;

using PPHbBlob = PPHbHandle<hb_blob_t, hb_blob_destroy>;
using PPHbBuffer = PPHbHandle<hb_buffer_t, hb_buffer_destroy>;
using PPHbFace = PPHbHandle<hb_face_t, hb_face_destroy>;
using PPHbFont = PPHbHandle<hb_font_t, hb_font_destroy>;
