#pragma once
// The "ManagerContainer" asset: the manager groups the start-up builds and the bindings
// assets it binds, in order. A new manager goes into a group here; its bindings asset
// (registered by its subsystem) goes into the bindings list.
namespace KovrenContent {

// Needs the subsystems' content registered first (it lists their bindings assets).
void RegisterManagerContainer();

}  // namespace KovrenContent
