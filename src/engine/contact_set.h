#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Collider;

// A contact that began or ended: `first` is the collider with the lower id; `slot` is where an
// entered contact sits among the partners of the new set.
struct ContactChange {
  uint64_t key;  // first id << 32 | second id
  Collider* first;
  Collider* second;
  uint32_t slot;
};

struct ContactChanges {
  std::vector<ContactChange> exits;   // open before, not found now; by key
  std::vector<ContactChange> enters;  // found now, not open before; by key

 private:
  friend void DiffContacts(const class ContactSet&, const ContactSet&, ContactChanges&);
  // Changes found under the later of their two colliders, which come out of key order.
  std::vector<ContactChange> laterExits_, laterEnters_, merged_;
};

// The contacts of one frame, each filed once, under one of its two colliders: its owner. An owner
// lists its partners in id order, and owners come in id order, so two frames' sets are compared
// owner by owner in one pass, and a contact that goes on costs a comparison of two ids. Which side
// owns a contact is up to whoever fills the set (the side whose search found it); when that
// changes from one frame to the next the contact is still the same one. A partner is sixteen
// bytes, its collider beside its id, where the comparison finds it for a change.
class ContactSet {
 public:
  struct Partner {
    uint32_t id;
    bool open;  // false: found but not open (never entered, or closed by a removal)
    Collider* collider;
  };
  struct Owner {
    uint32_t id;
    uint32_t begin, end;  // its partners
    Collider* collider;
  };

  void Clear();
  // Owners are added in increasing id order, each followed by its partners in increasing id order;
  // an owner that gets none is dropped. Inline: the contact phase adds every contact every frame.
  void AddOwner(uint32_t id, Collider* collider) {
    const auto at = static_cast<uint32_t>(partners_.size());
    if (!owners_.empty() && owners_.back().begin == at)
      owners_.back() = {id, at, at, collider};
    else
      owners_.push_back({id, at, at, collider});
  }
  void AddPartner(uint32_t id, Collider* collider) {
    partners_.push_back({id, true, collider});
    owners_.back().end = static_cast<uint32_t>(partners_.size());
  }
  // Adds an owner of another set with all its partners.
  void CopyOwner(const ContactSet& from, const Owner& owner);

  // The contact between these two colliders, under either of them; null if there is none.
  Partner* Find(uint32_t a, uint32_t b);
  void MarkClosed(uint32_t slot) { partners_[slot].open = false; }
  size_t OpenCount() const;
  const std::vector<Owner>& owners() const { return owners_; }
  void swap(ContactSet& other) noexcept;

 private:
  friend void DiffContacts(const ContactSet&, const ContactSet&, ContactChanges&);
  std::vector<Owner> owners_;
  std::vector<Partner> partners_;
};

// Compares the open contacts of the last frame with the ones found in this frame. A contact that
// is in both under different owners is neither an exit nor an enter.
void DiffContacts(const ContactSet& before, const ContactSet& now, ContactChanges& changes);
