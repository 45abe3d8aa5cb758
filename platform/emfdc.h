#pragma once
// An enhanced-metafile writer: records in logical coordinates with the mapping records, as a
// memory metafile holds them, readable by other programs. No Qt header is needed to use it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace plat {

class EmfDc final : public Dc {
public:
    EmfDc();
    ~EmfDc() override;
    // The picture frame in hundredths of a millimetre; by default the bounds of what was drawn
    // at 96 pixels per inch.
    void setFrame(const Rect& hundredthsOfMm);
    // The whole file: header, records and the end record.
    std::vector<std::uint8_t> bytes() const;
    bool save(const std::string& path) const;
    // Bounds of what was drawn, in device pixels, right and bottom included.
    std::optional<Rect> bounds() const;
    std::size_t recordCount() const;
    // The drawing calls written so far, with their states, to play them again elsewhere.
    const std::vector<RecorderDc::Entry>& calls() const;

protected:
    void output(const DrawCall& call, const DcState& state) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
