#pragma once
// Lvsize's own pictures: the five tree images.

namespace zel::wx {
class WxHost;
}

namespace lvsize {

void RegisterLvsizeBitmaps(zel::wx::WxHost& host);

}  // namespace lvsize
