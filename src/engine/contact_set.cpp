/*
 * Stores contacts as two flat arrays, owners pointing into partners by index range, and finds what
 * began and ended between two such sets. DiffContacts walks both owner lists side by side by id,
 * and within a shared owner both partner lists. Each change goes to the ordered or the later list,
 * depending on which side has the lower id. Sorting then brings both results into key order, which
 * the last step needs to cancel contacts that only changed owner.
 */
#include "engine/contact_set.h"

#include <algorithm>

namespace {

// The lower id fills the high half whichever side is the owner, so owner 7 with partner 3 and
// owner 3 with partner 7 both give 3 << 32 | 7. DropMoved relies on this to match them.
ContactChange ChangeOf(uint32_t ownerId, Collider* owner, uint32_t partnerId, Collider* partner, uint32_t slot) {
  if (ownerId < partnerId) return {static_cast<uint64_t>(ownerId) << 32 | partnerId, owner, partner, slot};
  return {static_cast<uint64_t>(partnerId) << 32 | ownerId, partner, owner, slot};
}

bool ByKey(const ContactChange& a, const ContactChange& b) { return a.key < b.key; }

// Changes found under their first collider come in key order already, as owners and their
// partners go up; only the ones found under the second are sorted, and the two lists merged.
void SortByKey(std::vector<ContactChange>& inOrder, std::vector<ContactChange>& later,
               std::vector<ContactChange>& merged) {
  if (later.empty()) return;
  std::sort(later.begin(), later.end(), ByKey);
  // Reserving double leaves headroom, so a slowly growing count does not reallocate every time.
  if (merged.capacity() < inOrder.size() + later.size()) merged.reserve(2 * (inOrder.size() + later.size()));
  merged.resize(inOrder.size() + later.size());
  std::merge(inOrder.begin(), inOrder.end(), later.begin(), later.end(), merged.begin(), ByKey);
  inOrder.swap(merged);
}

// Contacts that only moved from one owner to the other show up in both lists: they go on.
void DropMoved(ContactChanges& changes) {
  auto& exits = changes.exits;
  auto& enters = changes.enters;
  if (exits.empty() || enters.empty()) return;
  // Both lists are compacted in place: a kept count never passes its read index, so no unread
  // change is overwritten.
  size_t keptExits = 0, keptEnters = 0;
  size_t i = 0, j = 0;
  while (i < exits.size() || j < enters.size()) {
    if (j == enters.size() || (i < exits.size() && exits[i].key < enters[j].key)) {
      exits[keptExits++] = exits[i++];
    } else if (i == exits.size() || enters[j].key < exits[i].key) {
      enters[keptEnters++] = enters[j++];
    } else {
      // A key in both lists is written to neither: exits {A, B} and enters {B, C} leave A and C.
      ++i;
      ++j;
    }
  }
  exits.resize(keptExits);
  enters.resize(keptEnters);
}

// Whether an owner's contacts all go on, as they mostly do: the same partners, all of them open.
// Checked in one pass without a branch on each partner.
bool SamePartners(const ContactSet::Owner& before, const ContactSet::Partner* oldPartners, const ContactSet::Owner& now,
                  const ContactSet::Partner* newPartners) {
  if (before.end - before.begin != now.end - now.begin) return false;
  bool same = true;
  for (uint32_t i = 0; i < now.end - now.begin; ++i) {
    const ContactSet::Partner& old = oldPartners[before.begin + i];
    // A closed old partner makes the result false, so the full walk runs and can report it as
    // entering again.
    same &= (old.id == newPartners[now.begin + i].id) & old.open;
  }
  return same;
}

}  // namespace

void ContactSet::Clear() {
  owners_.clear();
  partners_.clear();
}

void ContactSet::CopyOwner(const ContactSet& from, const Owner& owner) {
  AddOwner(owner.id, owner.collider);
  // Partners are copied with their open flags, whereas AddPartner always starts them open.
  partners_.insert(partners_.end(), from.partners_.begin() + owner.begin, from.partners_.begin() + owner.end);
  owners_.back().end = static_cast<uint32_t>(partners_.size());
}

ContactSet::Partner* ContactSet::Find(uint32_t a, uint32_t b) {
  // A contact is filed under one side only, so both ways round are tried. The binary searches
  // depend on owners and partners having been added in id order.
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
  changes.laterExits_.clear();
  changes.laterEnters_.clear();
  const ContactSet::Partner* oldPartners = before.partners_.data();
  const ContactSet::Partner* newPartners = now.partners_.data();
  auto exit = [&](uint32_t ownerId, size_t o, uint32_t p) {
    // A closed partner has no exit to report.
    if (!oldPartners[p].open) return;
    const uint32_t partnerId = oldPartners[p].id;
    (ownerId < partnerId ? changes.exits : changes.laterExits_)
        .push_back(ChangeOf(ownerId, before.owners_[o].collider, partnerId, oldPartners[p].collider, 0));
  };
  auto enter = [&](uint32_t ownerId, size_t o, uint32_t p) {
    const uint32_t partnerId = newPartners[p].id;
    (ownerId < partnerId ? changes.enters : changes.laterEnters_)
        .push_back(ChangeOf(ownerId, now.owners_[o].collider, partnerId, newPartners[p].collider, p));
  };
  auto exitAll = [&](size_t o) {
    const ContactSet::Owner& owner = before.owners_[o];
    for (uint32_t p = owner.begin; p < owner.end; ++p) exit(owner.id, o, p);
  };
  size_t oldOwner = 0;
  const size_t oldEnd = before.owners_.size();
  for (size_t n = 0; n < now.owners_.size(); ++n) {
    const ContactSet::Owner& o = now.owners_[n];
    for (; oldOwner != oldEnd && before.owners_[oldOwner].id < o.id; ++oldOwner) exitAll(oldOwner);
    const bool known = oldOwner != oldEnd && before.owners_[oldOwner].id == o.id;
    if (known && SamePartners(before.owners_[oldOwner], oldPartners, o, newPartners)) {
      ++oldOwner;
      continue;
    }
    // An owner that is new gets an empty old range, so all its partners enter.
    uint32_t p = known ? before.owners_[oldOwner].begin : 0;
    const uint32_t pEnd = known ? before.owners_[oldOwner].end : 0;
    for (uint32_t q = o.begin; q < o.end; ++q) {
      const uint32_t id = newPartners[q].id;
      // Old partners {2, 5} against new {5, 9}, all open: 2 exits here, 5 goes on, and 9 enters.
      for (; p < pEnd && oldPartners[p].id < id; ++p) exit(o.id, oldOwner, p);
      const bool there = p < pEnd && oldPartners[p].id == id;
      if (!there || !oldPartners[p].open) enter(o.id, n, q);
      p += there;
    }
    for (; p < pEnd; ++p) exit(o.id, oldOwner, p);
    oldOwner += known;
  }
  for (; oldOwner != oldEnd; ++oldOwner) exitAll(oldOwner);
  // The two sorts can share one scratch list because each overwrites what it needs of it.
  SortByKey(changes.exits, changes.laterExits_, changes.merged_);
  SortByKey(changes.enters, changes.laterEnters_, changes.merged_);
  DropMoved(changes);
}
