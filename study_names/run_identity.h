#pragma once

#include "study_names/file_name.h"
#include "study_names/name_entities.h"
#include "study_names/name_task.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A text as 64 bits (FNV-1a), so that a study's many runs are told apart
// without keeping a text for each.
class TextHash {
public:
    TextHash &add(std::string_view text) {
        for (const char c : text) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        return *this;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ULL;
};

// The run a VTC file is, whatever processing steps made it, as 64 bits: its
// folder, and its name's entities but those of a derivative
// (isDerivativeKey), or a lab name's words up to its run label, or else up
// to where its task ends, and each label after that. So motor_run1_SCCAI.vtc
// and motor_run1_SCCAI_LTR.vtc of one folder are one run,
// motor_run2_SCCAI.vtc another, and faces_block1.vtc and faces_block2.vtc
// two. entities and task are the name's own (entitiesOf, nameTaskOf).
std::uint64_t runIdentityOf(std::string_view path, const FileName &name,
                            const std::vector<Entity> &entities, const NameTask &task);
