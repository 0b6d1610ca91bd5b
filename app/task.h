// The base of queued work (device tasks and background tasks): identity,
// status, result and a typed user-data slot; and the generic handle.
#pragma once

#include "protocol/norv_result.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Utility {

// The type a handle over Ts... keeps in its task's user data: nothing, the
// single type, or a tuple of them.
template<class... Ts>
struct UserDataTypeOf { using type = std::tuple<Ts...>; };
template<class T>
struct UserDataTypeOf<T> { using type = T; };
template<>
struct UserDataTypeOf<> { using type = void; };
template<class... Ts>
using UserDataType = typename UserDataTypeOf<Ts...>::type;

class TaskBase
{
public:
    // Two words compared word by word: an owner pointer and a value chosen by
    // the owner (a small number, an index or the address of a name text).
    struct Id
    {
        uint64_t owner = 0;
        uint64_t value = 0;

        constexpr Id() = default;
        constexpr Id(uint64_t owner_, uint64_t value_) : owner(owner_), value(value_) {}
        Id(const void* owner_, uint64_t value_) : owner(reinterpret_cast<uintptr_t>(owner_)), value(value_) {}
        Id(const void* owner_, const void* name) : owner(reinterpret_cast<uintptr_t>(owner_)), value(reinterpret_cast<uintptr_t>(name)) {}

        // Both words zero: no identity.
        constexpr bool empty() const { return owner == 0 && value == 0; }
        // A second word of zero cannot be looked up.
        constexpr bool hasValue() const { return value != 0; }

        friend constexpr bool operator==(const Id& a, const Id& b) { return a.owner == b.owner && a.value == b.value; }
        friend constexpr bool operator!=(const Id& a, const Id& b) { return !(a == b); }
        friend constexpr bool operator<(const Id& a, const Id& b)
        {
            return a.owner != b.owner ? a.owner < b.owner : a.value < b.value;
        }
    };

    // A typed data slot: deleter, data and the data's type identity. Empty
    // when all three are null.
    class UserData
    {
    public:
        UserData() = default;
        ~UserData() { reset(); }
        UserData(const UserData&) = delete;
        UserData& operator=(const UserData&) = delete;
        UserData(UserData&& o) noexcept { swap(o); }
        UserData& operator=(UserData&& o) noexcept
        {
            if (this != &o)
            {
                reset();
                swap(o);
            }
            return *this;
        }

        // Destroys the old data, then stores a new T built from `args`.
        template<class T, class... Args>
        T& emplace(Args&&... args)
        {
            reset();
            T* value = new T(std::forward<Args>(args)...);
            m_deleter = [](void* p) { delete static_cast<T*>(p); };
            m_data = value;
            m_type = &typeid(T);
            return *value;
        }

        void reset()
        {
            if (m_deleter && m_data)
                m_deleter(m_data);
            m_deleter = nullptr;
            m_data = nullptr;
            m_type = nullptr;
        }

        bool empty() const { return !m_deleter && !m_data && !m_type; }
        const std::type_info* type() const { return m_type; }
        template<class T>
        bool holds() const { return m_type && *m_type == typeid(T); }
        // The data when it is a T, else null.
        template<class T>
        T* get() const { return holds<T>() ? static_cast<T*>(m_data) : nullptr; }
        void* data() const { return m_data; }

    private:
        void swap(UserData& o) noexcept
        {
            std::swap(m_deleter, o.m_deleter);
            std::swap(m_data, o.m_data);
            std::swap(m_type, o.m_type);
        }

        void (*m_deleter)(void*) = nullptr;
        void*                 m_data = nullptr;
        const std::type_info* m_type = nullptr;
    };

    enum Status : uint32_t { STATUS_IDLE = 0, STATUS_QUEUED = 1, STATUS_RUNNING = 2, STATUS_COMPLETE = 3 };

    TaskBase() = default;
    explicit TaskBase(Id id_) : id(id_) {}
    virtual ~TaskBase() = default;

    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;

    uint32_t getStatus() const { return status.load(std::memory_order_acquire); }
    void     setStatus(uint32_t s) { status.store(s, std::memory_order_release); }
    bool     isBusy() const { const uint32_t s = getStatus(); return s == STATUS_QUEUED || s == STATUS_RUNNING; }

    Id                    id;
    // Written under the owner's lock, read by handles without it.
    std::atomic<uint32_t> status{STATUS_IDLE};
    norv::CompositeResult result;
    UserData              userData;
};

// Generic handle over a type list: the id it finds its task by and the task
// (null when none). Device and background handles derive from it.
template<class... Ts>
class TaskHandle
{
public:
    using Data = UserDataType<Ts...>;

    TaskHandle() = default;
    explicit TaskHandle(TaskBase::Id id, TaskBase* task = nullptr) : m_id(id), m_task(task) {}

    const TaskBase::Id& id() const { return m_id; }
    TaskBase*           taskBase() const { return m_task; }
    uint32_t            status() const { return m_task ? m_task->getStatus() : uint32_t(TaskBase::STATUS_IDLE); }
    // Queued or running: shown as busy.
    bool                isBusy() const { return m_task && m_task->isBusy(); }
    bool                isComplete() const { return status() == TaskBase::STATUS_COMPLETE; }

protected:
    TaskBase::Id m_id;
    TaskBase*    m_task = nullptr;
};

} // namespace Utility
