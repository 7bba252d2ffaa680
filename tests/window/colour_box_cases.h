#pragma once
// The six colour boxes, each with the two others of its gauge: what a tick of it must clear. For
// the native suite over the rules and the Wine suite over the real window alike.

#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "control_table.h"

namespace trovix::testing_support {

struct TickCase {
    ControlId Box;
    ControlId Others[2];
};

inline const auto EveryColourBox =
    testing::Values(TickCase{ControlId::ArrowNormal, {ControlId::ArrowViolet, ControlId::ArrowYellow}},
                    TickCase{ControlId::ArrowViolet, {ControlId::ArrowNormal, ControlId::ArrowYellow}},
                    TickCase{ControlId::ArrowYellow, {ControlId::ArrowNormal, ControlId::ArrowViolet}},
                    TickCase{ControlId::MeterNormal, {ControlId::MeterViolet, ControlId::MeterYellow}},
                    TickCase{ControlId::MeterViolet, {ControlId::MeterNormal, ControlId::MeterYellow}},
                    TickCase{ControlId::MeterYellow, {ControlId::MeterNormal, ControlId::MeterViolet}});

// "ArrowViolet"
inline std::string TickCaseName(const testing::TestParamInfo<TickCase>& info) {
    const ColourBox box = *ControlRow(info.param.Box).Colour;
    return std::string(box.Gauge == FileArea::Arrow ? "Arrow" : "Meter") + CaseName(box.Colour);
}

}  // namespace trovix::testing_support
