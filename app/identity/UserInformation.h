#pragma once
// The user-information record the publisher's SDK parts are given: the
// server user id and a device-level id, each valid when present and not
// empty.
#include <optional>
#include <string>

namespace Voxtel::UserId {

class IUserInformation {
public:
    virtual ~IUserInformation() = default;
    virtual const std::optional<std::string>& UserId() const = 0;
    virtual void UserId(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& PUserId() const = 0;
    virtual void PUserId(std::optional<std::string> value) = 0;
    virtual bool IsUserIdValid() const { return UserId().has_value() && !UserId()->empty(); }
    virtual bool IsPUserIdValid() const { return PUserId().has_value() && !PUserId()->empty(); }
};

class UserInformation : public IUserInformation {
public:
    UserInformation() = default;
    UserInformation(std::optional<std::string> userId, std::optional<std::string> pUserId)
        : userId_(std::move(userId)), pUserId_(std::move(pUserId)) {}

    const std::optional<std::string>& UserId() const override { return userId_; }
    void UserId(std::optional<std::string> value) override { userId_ = std::move(value); }
    const std::optional<std::string>& PUserId() const override { return pUserId_; }
    void PUserId(std::optional<std::string> value) override { pUserId_ = std::move(value); }

private:
    std::optional<std::string> userId_;
    std::optional<std::string> pUserId_;
};

// Both ids set to the device unique identifier.
class DefaultUserInformation : public UserInformation {
public:
    DefaultUserInformation();
};

}  // namespace Voxtel::UserId
