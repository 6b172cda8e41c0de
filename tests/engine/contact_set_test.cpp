#include "engine/contact_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// The set never reads its colliders, so a collider here is only a name made from its id.
Collider* Named(uint32_t id) { return reinterpret_cast<Collider*>(static_cast<uintptr_t>(id) * 16); }

uint64_t Key(uint32_t a, uint32_t b) { return a < b ? uint64_t{a} << 32 | b : uint64_t{b} << 32 | a; }

// One frame's contacts: each key filed under the collider chosen as its owner.
using Filing = std::map<uint32_t, std::set<uint32_t>>;  // owner -> partners

ContactSet Fill(const Filing& filing) {
  ContactSet set;
  for (const auto& [owner, partners] : filing) {
    set.AddOwner(owner, Named(owner));
    for (uint32_t partner : partners) set.AddPartner(partner, Named(partner));
  }
  return set;
}

// Random contacts among `colliders` colliders, each filed under either side.
Filing RandomFiling(std::mt19937& rng, uint32_t colliders, double density) {
  std::bernoulli_distribution touch(density), lowerOwns(0.5);
  Filing filing;
  for (uint32_t a = 1; a <= colliders; ++a)
    for (uint32_t b = a + 1; b <= colliders; ++b)
      if (touch(rng)) lowerOwns(rng) ? (void)filing[a].insert(b) : (void)filing[b].insert(a);
  return filing;
}

// The next frame: most contacts go on, some under the other side, some end, some begin.
Filing NextFiling(std::mt19937& rng, const Filing& last, uint32_t colliders) {
  std::uniform_real_distribution<double> unit(0, 1);
  Filing next;
  for (const auto& [owner, partners] : last)
    for (uint32_t partner : partners) {
      const double roll = unit(rng);
      if (roll < 0.15) continue;  // ends
      if (roll < 0.3)
        next[partner].insert(owner);  // changes sides
      else
        next[owner].insert(partner);
    }
  const Filing fresh = RandomFiling(rng, colliders, 0.03);
  for (const auto& [owner, partners] : fresh)
    for (uint32_t partner : partners)
      if (!next.count(partner) || !next.at(partner).count(owner)) next[owner].insert(partner);
  return next;
}

}  // namespace

// Frame after frame against plain sets of keys: an exit is a contact open before and not found
// now, an enter one found now and not open before (never found, or found but closed), whichever
// side files it in either frame; both lists by key, with the lower id first and an enter's slot
// naming its partner in the new set.
TEST(ContactSetTest, DiffMatchesTheChangeOfOpenContacts) {
  std::mt19937 rng(20270103);
  const uint32_t colliders = 80;
  Filing filing = RandomFiling(rng, colliders, 0.05);
  ContactSet before = Fill(filing);
  std::set<uint64_t> closed;  // found before but not open
  ContactChanges changes;
  size_t laterOwned = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // Close a few of the old contacts, as a removal or a pair on one object does.
    std::bernoulli_distribution close(0.05);
    closed.clear();
    for (const auto& [owner, partners] : filing)
      for (uint32_t partner : partners)
        if (close(rng)) {
          ContactSet::Partner* contact = before.Find(owner, partner);
          ASSERT_NE(contact, nullptr);
          contact->open = false;
          closed.insert(Key(owner, partner));
        }
    std::set<uint64_t> open, found;
    for (const auto& [owner, partners] : filing)
      for (uint32_t partner : partners)
        if (!closed.count(Key(owner, partner))) open.insert(Key(owner, partner));
    const Filing nextFiling = NextFiling(rng, filing, colliders);
    for (const auto& [owner, partners] : nextFiling)
      for (uint32_t partner : partners) {
        found.insert(Key(owner, partner));
        laterOwned += owner > partner;
      }
    ContactSet now = Fill(nextFiling);

    DiffContacts(before, now, changes);
    std::vector<uint64_t> exits, enters;
    for (uint64_t k : open)
      if (!found.count(k)) exits.push_back(k);
    for (uint64_t k : found)
      if (!open.count(k)) enters.push_back(k);
    std::vector<uint64_t> gotExits, gotEnters;
    for (const ContactChange& c : changes.exits) gotExits.push_back(c.key);
    for (const ContactChange& c : changes.enters) gotEnters.push_back(c.key);
    EXPECT_EQ(gotExits, exits) << "frame " << frame;
    EXPECT_EQ(gotEnters, enters) << "frame " << frame;
    for (const auto* list : {&changes.exits, &changes.enters})
      for (const ContactChange& c : *list) {
        EXPECT_EQ(c.first, Named(static_cast<uint32_t>(c.key >> 32)));
        EXPECT_EQ(c.second, Named(static_cast<uint32_t>(c.key)));
      }
    // An enter's slot is the contact in the new set: closing it there leaves one fewer open.
    ContactSet marked = Fill(nextFiling);
    for (const ContactChange& c : changes.enters) marked.MarkClosed(c.slot);
    EXPECT_EQ(marked.OpenCount(), found.size() - enters.size()) << "frame " << frame;
    for (const ContactChange& c : changes.enters) {
      const ContactSet::Partner* contact =
          marked.Find(static_cast<uint32_t>(c.key >> 32), static_cast<uint32_t>(c.key));
      ASSERT_NE(contact, nullptr);
      EXPECT_FALSE(contact->open);
    }

    filing = nextFiling;
    before.swap(now);
  }
  EXPECT_GT(laterOwned, 0u);  // contacts filed under their second collider were among them
}
