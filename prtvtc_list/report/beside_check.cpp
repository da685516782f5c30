#include "prtvtc_list/report/beside_check.h"

#include "prtvtc_list/report/report_model.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_threads.h"
#include "study_names/pair_evidence.h"

#include <algorithm>
#include <atomic>

namespace {

// What the page needs of a list, read on threads beside check's own read of
// it: the first thread checks the list, the second reads its runs again,
// and the others read the runs' PRT files and whose each run is; the last
// of them to finish hands what they read on while check goes on.
class PageReadBesideCheck {
public:
    PageReadBesideCheck(ByteSource &list, const std::string &hostListPath,
                        const std::string &listShown, const std::string &listFolder,
                        ProtocolLibrary &library,
                        const std::function<void(ReadForReport &)> &whileChecking, unsigned threads,
                        unsigned checkThreads)
        : list_(list), hostListPath_(hostListPath), listShown_(listShown), listFolder_(listFolder),
          library_(library), whileChecking_(whileChecking), checkThreads_(checkThreads),
          readersLeft_(threads - 1) {}

    static void run(void *context, unsigned index) {
        static_cast<PageReadBesideCheck *>(context)->work(index);
    }
    // Where the list could not be opened a second time: what the other
    // threads would have done, after check.
    void readAfterCheck();

    ReadForReport read;

private:
    void work(unsigned index);
    // The pairs, and each run's PRT file named to the library.
    void listRuns(ByteSource &source);
    // What the listed runs' paths say of whose each run is, read while the
    // other threads read the PRT files.
    void learnOwners();
    void readFilesAndOwners();
    void handOn();

    ByteSource &list_;
    const std::string &hostListPath_;
    const std::string &listShown_;
    const std::string &listFolder_;
    ProtocolLibrary &library_;
    const std::function<void(ReadForReport &)> &whileChecking_;
    const unsigned checkThreads_;
    std::atomic<unsigned> readersLeft_; // the threads that read for the page, still at it
    ToolMutex lock_;
    ToolCondition runsListed_;  // and owners learnt
    bool listed_ = false;       // under lock_
    bool ownersLearnt_ = false; // under lock_
    bool listUnread_ = false;   // the list did not open again
    std::atomic<std::size_t> nextOwner_{0};
    ProcessingSteps steps_; // of the listed runs' names: where their tasks end
    FolderOwners whose_;    // what the listed runs' paths say of whose a PRT file is
    StudyOwners owners_;    // of the listed runs' paths: which folders are subjects'
};

void PageReadBesideCheck::work(unsigned index) {
    if (index == 0) {
        read.check = checkListed(list_, hostListPath_, listShown_, false, checkThreads_);
        return;
    }
    if (index == 1) {
        FileByteSource again(hostListPath_.c_str());
        if (again.isOpen()) {
            listRuns(again);
        }
        {
            const ToolLock lock(lock_);
            listUnread_ = !again.isOpen();
            listed_ = true;
            runsListed_.notifyAll();
        }
        if (again.isOpen()) {
            learnOwners();
        }
    } else {
        const ToolLock lock(lock_);
        while (!listed_) {
            runsListed_.wait(lock_);
        }
    }
    if (!listUnread_) {
        readFilesAndOwners();
        if (--readersLeft_ == 0) {
            handOn();
        }
    }
}

void PageReadBesideCheck::handOn() {
    // Every share of the library has returned; one settles it if none did.
    library_.settle();
    whileChecking_(read);
}

void PageReadBesideCheck::listRuns(ByteSource &source) {
    read.runs = listedRuns(source, hostListPath_);
    for (ListedRun &run : read.runs) {
        read.files.push_back(run.prtHostPath.empty() ? -1 : library_.add(run.prtHostPath));
        std::string().swap(run.prtHostPath); // the library keeps it
    }
    read.owners.resize(read.runs.size());
    read.evidence.resize(read.runs.size());
}

void PageReadBesideCheck::learnOwners() {
    whose_ = FolderOwners();
    for (const ListedRun &run : read.runs) {
        if (!run.vtc.empty()) {
            whose_.addVtcPath(pathAsOwnersRead(run.vtc, listFolder_));
        }
    }
    whose_.settle();
    steps_ = ProcessingSteps();
    owners_ = StudyOwners();
    for (const ListedRun &run : read.runs) {
        // A name is what follows the last separator of either system, as
        // whose a run is is read.
        steps_.read(FileName(std::string_view(run.vtc).substr(run.vtc.find_last_of("/\\") + 1)));
        owners_.addVtcPath(pathAsOwnersRead(run.vtc.empty() ? run.prt : run.vtc, listFolder_));
    }
    owners_.settle();
    const ToolLock lock(lock_);
    ownersLearnt_ = true;
    runsListed_.notifyAll();
}

void PageReadBesideCheck::readFilesAndOwners() {
    library_.readShare();
    {
        const ToolLock lock(lock_);
        while (!ownersLearnt_) {
            runsListed_.wait(lock_);
        }
    }
    for (std::size_t i = nextOwner_++; i < read.runs.size(); i = nextOwner_++) {
        const ListedRun &run = read.runs[i];
        read.owners[i] = owners_.ownerOf(i, steps_);
        if (!run.vtc.empty() && !run.prt.empty()) {
            read.evidence[i] =
                evidenceText(evidenceOf(whose_, pathAsOwnersRead(run.prt, listFolder_),
                                        pathAsOwnersRead(run.vtc, listFolder_)));
        }
    }
}

void PageReadBesideCheck::readAfterCheck() {
    if (!listUnread_ || !read.check.notAList.empty()) {
        return;
    }
    if (!list_.rewind()) {
        read.runsRead = false;
        return;
    }
    listRuns(list_);
    learnOwners();
    nextOwner_ = 0;
    readFilesAndOwners();
    handOn();
}

} // namespace

ReadForReport readBesideCheck(ByteSource &list, const std::string &hostListPath,
                              const std::string &listShown, const std::string &listFolder,
                              ProtocolLibrary &library,
                              const std::function<void(ReadForReport &)> &whileChecking,
                              unsigned threads) {
    // check asks on half the tool's threads and the page reads on the other
    // half: both wait on the system's table of the process's open files, and
    // more threads at it than the tool's number wait on each other there
    // longer than they gain. However few the processors, the files are read
    // while check waits for the disk.
    const unsigned half = std::max((threads == 0 ? taskThreads() : threads) / 2, 1U);
    const unsigned besideCheck = half + 1; // and the thread that waits for check
    PageReadBesideCheck reading(list, hostListPath, listShown, listFolder, library, whileChecking,
                                besideCheck, half);
    runOnThreads(besideCheck, PageReadBesideCheck::run, &reading);
    reading.readAfterCheck();
    library.settle();
    return std::move(reading.read);
}
