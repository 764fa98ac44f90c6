#include "platform/work_beside.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <atomic>

namespace inkpeek::platform {

struct WorkBeside::Offer {
  enum State : int { kOffered, kTakenBeside, kDoneBeside, kTakenBack };
  std::function<void()> Work;
  std::atomic<int> State{kOffered};
};

namespace {

using Offer = std::shared_ptr<WorkBeside::Offer>;

constexpr std::size_t kStackBytes = 1 << 20;

void* TakeOffer(void* argument) {
  const Offer offer(std::move(*static_cast<Offer*>(argument)));
  delete static_cast<Offer*>(argument);
  sigset_t faults;
  sigemptyset(&faults);
  for (const int fault : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) sigaddset(&faults, fault);
  pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
  int offered = WorkBeside::Offer::kOffered;
  if (offer->State.compare_exchange_strong(offered, WorkBeside::Offer::kTakenBeside)) {
    offer->Work();
    offer->State.store(WorkBeside::Offer::kDoneBeside);
    offer->State.notify_one();
  }
  return nullptr;
}

// The processors this thread may use but the one it runs on; false when there
// is no other.
bool OtherProcessors(cpu_set_t& others) {
  if (sched_getaffinity(0, sizeof others, &others) != 0) return false;
  const int here = sched_getcpu();
  if (here >= 0 && here < CPU_SETSIZE) CPU_CLR(here, &others);
  return CPU_COUNT(&others) > 0;
}

// Starts the thread that takes the offer; false when none could be started.
bool StartTaker(const Offer& offer) {
  cpu_set_t others;
  if (!OtherProcessors(others)) return false;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
  // The work is a scan: a small stack leaves the address space, which a limit
  // may keep tight, to the memory the program keeps.
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  auto* handed = new Offer(offer);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, TakeOffer, handed) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  pthread_attr_destroy(&attributes);
  if (!started) delete handed;
  return started;
}

}  // namespace

WorkBeside::WorkBeside(std::function<void()> work) : offer_(std::make_shared<Offer>()) {
  offer_->Work = std::move(work);
  StartTaker(offer_);
}

WorkBeside::~WorkBeside() {
  Finish();
}

void WorkBeside::Finish() {
  if (!offer_) return;
  int offered = Offer::kOffered;
  if (offer_->State.compare_exchange_strong(offered, Offer::kTakenBack)) {
    offer_->Work();
  } else {
    offer_->State.wait(Offer::kTakenBeside);
  }
  offer_.reset();
}

}  // namespace inkpeek::platform
