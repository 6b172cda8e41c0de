#include "engine/contact_set.h"

#include <algorithm>

namespace {

ContactChange ChangeOf(uint32_t ownerId, Collider* owner, uint32_t partnerId, Collider* partner, uint32_t slot) {
  if (ownerId < partnerId) return {static_cast<uint64_t>(ownerId) << 32 | partnerId, owner, partner, slot};
  return {static_cast<uint64_t>(partnerId) << 32 | ownerId, partner, owner, slot};
}

bool ByKey(const ContactChange& a, const ContactChange& b) { return a.key < b.key; }

// Contacts that only moved from one owner to the other show up in both lists: they go on.
void DropMoved(ContactChanges& changes) {
  auto& exits = changes.exits;
  auto& enters = changes.enters;
  if (exits.empty() || enters.empty()) return;
  size_t keptExits = 0, keptEnters = 0;
  size_t i = 0, j = 0;
  while (i < exits.size() || j < enters.size()) {
    if (j == enters.size() || (i < exits.size() && exits[i].key < enters[j].key)) {
      exits[keptExits++] = exits[i++];
    } else if (i == exits.size() || enters[j].key < exits[i].key) {
      enters[keptEnters++] = enters[j++];
    } else {
      ++i;
      ++j;
    }
  }
  exits.resize(keptExits);
  enters.resize(keptEnters);
}

}  // namespace

void ContactSet::Clear() {
  owners_.clear();
  partners_.clear();
}

void ContactSet::AddOwner(uint32_t id, Collider* collider) {
  const auto at = static_cast<uint32_t>(partners_.size());
  if (!owners_.empty() && owners_.back().begin == at)
    owners_.back() = {id, collider, at, at};
  else
    owners_.push_back({id, collider, at, at});
}

void ContactSet::AddPartner(uint32_t id, Collider* collider) {
  partners_.push_back({id, collider, true});
  owners_.back().end = static_cast<uint32_t>(partners_.size());
}

void ContactSet::CopyOwner(const ContactSet& from, const Owner& owner) {
  AddOwner(owner.id, owner.collider);
  partners_.insert(partners_.end(), from.partners_.begin() + owner.begin, from.partners_.begin() + owner.end);
  owners_.back().end = static_cast<uint32_t>(partners_.size());
}

ContactSet::Partner* ContactSet::Find(uint32_t a, uint32_t b) {
  for (auto [owner, partner] : {std::pair{a, b}, std::pair{b, a}}) {
    auto o = std::lower_bound(owners_.begin(), owners_.end(), owner,
                              [](const Owner& x, uint32_t id) { return x.id < id; });
    if (o == owners_.end() || o->id != owner) continue;
    auto first = partners_.begin() + o->begin, last = partners_.begin() + o->end;
    auto p = std::lower_bound(first, last, partner, [](const Partner& x, uint32_t id) { return x.id < id; });
    if (p != last && p->id == partner) return &*p;
  }
  return nullptr;
}

size_t ContactSet::OpenCount() const {
  return static_cast<size_t>(std::count_if(partners_.begin(), partners_.end(), [](const Partner& p) { return p.open; }));
}

void ContactSet::swap(ContactSet& other) noexcept {
  owners_.swap(other.owners_);
  partners_.swap(other.partners_);
}

void DiffContacts(const ContactSet& before, const ContactSet& now, ContactChanges& changes) {
  changes.exits.clear();
  changes.enters.clear();
  const auto& oldPartners = before.partners_;
  const auto& newPartners = now.partners_;
  auto exit = [&](const ContactSet::Owner& o, uint32_t p) {
    if (oldPartners[p].open)
      changes.exits.push_back(ChangeOf(o.id, o.collider, oldPartners[p].id, oldPartners[p].collider, 0));
  };
  auto enter = [&](const ContactSet::Owner& o, uint32_t p) {
    changes.enters.push_back(ChangeOf(o.id, o.collider, newPartners[p].id, newPartners[p].collider, p));
  };
  auto oldOwner = before.owners_.begin();
  const auto oldEnd = before.owners_.end();
  for (const ContactSet::Owner& o : now.owners_) {
    for (; oldOwner != oldEnd && oldOwner->id < o.id; ++oldOwner)
      for (uint32_t p = oldOwner->begin; p < oldOwner->end; ++p) exit(*oldOwner, p);
    const bool known = oldOwner != oldEnd && oldOwner->id == o.id;
    uint32_t p = known ? oldOwner->begin : 0;
    const uint32_t pEnd = known ? oldOwner->end : 0;
    for (uint32_t q = o.begin; q < o.end; ++q) {
      const uint32_t id = newPartners[q].id;
      for (; p < pEnd && oldPartners[p].id < id; ++p) exit(o, p);
      const bool there = p < pEnd && oldPartners[p].id == id;
      if (!there || !oldPartners[p].open) enter(o, q);
      p += there;
    }
    for (; p < pEnd; ++p) exit(o, p);
    oldOwner += known;
  }
  for (; oldOwner != oldEnd; ++oldOwner)
    for (uint32_t p = oldOwner->begin; p < oldOwner->end; ++p) exit(*oldOwner, p);
  std::sort(changes.exits.begin(), changes.exits.end(), ByKey);
  std::sort(changes.enters.begin(), changes.enters.end(), ByKey);
  DropMoved(changes);
}
