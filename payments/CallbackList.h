// A multicast callback whose handler list is swapped whole, so subscribing from another thread is safe.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/AtomicSharedPtr.h"

namespace lumorisle {

// Subscribing and unsubscribing build a new list and install it with a compare-and-swap; raising
// walks the list that was installed when it started, calling handlers in subscription order.
template <typename... Args> class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler)
    {
        int id = ++lastId_;
        Update([&](List& list) { list.push_back({ id, handler }); });
        return id;
    }
    void Remove(int id)
    {
        Update([&](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
    }
    void Clear() { list_.store(nullptr); }
    bool HasSubscribers() const
    {
        auto list = list_.load();
        return list && !list->empty();
    }
    void Invoke(Args... args) const
    {
        auto list = list_.load();
        if (!list) return;
        for (const Entry& e : *list) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <typename Change> void Update(Change change)
    {
        std::shared_ptr<const List> old = list_.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(old ? *old : List {});
            change(*copy);
            next = std::move(copy);
        } while (!list_.compare_exchange_weak(old, next));
    }

    engine::AtomicSharedPtr<const List> list_;
    std::atomic<int> lastId_ { 0 };
};

} // namespace lumorisle
