#pragma once
// The marker base of every game event record.

namespace vesk {

struct IEvent {};

}  // namespace vesk
