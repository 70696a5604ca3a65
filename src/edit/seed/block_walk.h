#pragma once
// The blocks of one story as a story record of the seeder: paragraphs as their items closed by a
// paragraph mark, tables and block content controls as embeds with nested stories, and the side
// tables that map the seeded stories back to the source package.
#include <span>
#include <string>

#include "common/json/value.h"
#include "edit/seed/seeder.h"

namespace qo::seed {

// Appends one story record for `story_key`; nested stories are seeded by recursive calls.
void seed_block(Seeder& seeder, const std::string& story_key, std::span<const json::Value> blocks,
                SeedBlockOptions options);

}  // namespace qo::seed
