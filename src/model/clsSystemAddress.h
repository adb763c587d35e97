#pragma once
// The unit's three address bytes: the head board's address (the link's frame address), the
// interface board's address and the interface board's port (0 = port 1, 1 = port 2). They live in
// the unit file and are never sent to or read from the unit. Any byte is stored; the device
// sheet offers the valid ranges (head 1..32, interface board 1..16, port 0..1).

#include <QtGlobal>
#include <array>
#include <memory>

class clsSystemAddress {
  public:
    using Address = std::array<quint8, 3>;  // HeadAdd, IBAdd, Port

    void SetSystemAddress(const Address& SysAddrArray) { m_address = SysAddrArray; }
    Address GetSystemAddress() const { return m_address; }

  private:
    Address m_address{0, 0, 0};
};

extern std::unique_ptr<clsSystemAddress> gobjSystemAddress;
