#include "compose/graphics_objects.h"

namespace {
int liveObjects = 0;  // the user-interface thread is the only one that draws
}

int PPGraphicsObjectCount() { return liveObjects; }

PPCountedObject::PPCountedObject() { ++liveObjects; }
PPCountedObject::PPCountedObject(const PPCountedObject&) { ++liveObjects; }
PPCountedObject::~PPCountedObject() { --liveObjects; }
