/*
 * Destroys the roots where GameObject is complete, as unique_ptr requires.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace Platform {

Scene::~Scene() = default;

} // namespace Platform
