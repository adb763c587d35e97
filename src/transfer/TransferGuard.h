#pragma once
// One unit operation at a time. Every operation of the transfer object holds the guard while it
// runs; one started meanwhile (from an event handled during a wait, or from a window that is
// open while a long operation runs) sends nothing and fails. The link's own guard refuses a
// second request; this one keeps whole operations apart.

class TransferOperation {
  public:
    TransferOperation();
    ~TransferOperation();
    TransferOperation(const TransferOperation&) = delete;
    TransferOperation& operator=(const TransferOperation&) = delete;
    // False when another operation held the guard already: the caller must return at once.
    bool Entered() const { return m_entered; }

  private:
    bool m_entered;
};

// True while a unit operation runs.
bool IsTransferBusy();
