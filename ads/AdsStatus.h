#pragma once

/// The load state of one ad slot.
enum class AdsStatus : int { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
