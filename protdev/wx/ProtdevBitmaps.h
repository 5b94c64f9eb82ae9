#pragma once
// Protdev's own pictures: the tree images (breaker, fuse, voltage) and the splash.

namespace zel::wx {
class WxHost;
}

namespace protdev {

void RegisterProtdevBitmaps(zel::wx::WxHost& host);

}  // namespace protdev
