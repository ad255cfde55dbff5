#pragma once

namespace orvane::bilder::hevc {

class HevcBitReader;

// scaling_list_data() of H.265 7.3.4. The decoder applies no scaling lists (it refuses streams
// that enable them), so the syntax is only read past.
class HevcScalingList {
public:
    static void Skip(HevcBitReader& leser);
};

}  // namespace orvane::bilder::hevc
