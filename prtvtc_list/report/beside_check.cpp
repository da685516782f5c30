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
// and the others read the runs' PRT files and whose each run is.
class PageReadBesideCheck {
public:
    PageReadBesideCheck(ByteSource &list, const std::string &hostListPath,
                        const std::string &listShown, const std::string &listFolder,
                        ProtocolLibrary &library)
        : list_(list), hostListPath_(hostListPath), listShown_(listShown), listFolder_(listFolder),
          library_(library) {}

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
    void readFilesAndOwners();

    ByteSource &list_;
    const std::string &hostListPath_;
    const std::string &listShown_;
    const std::string &listFolder_;
    ProtocolLibrary &library_;
    ToolMutex lock_;
    ToolCondition runsListed_;
    bool listed_ = false;     // under lock_
    bool listUnread_ = false; // the list did not open again
    std::atomic<std::size_t> nextOwner_{0};
    ProcessingSteps steps_; // of the listed runs' names: where their tasks end
    FolderOwners whose_;    // what the listed runs' paths say of whose a PRT file is
    StudyOwners owners_;    // of the listed runs' paths: which folders are subjects'
};

void PageReadBesideCheck::work(unsigned index) {
    if (index == 0) {
        read.check = checkListed(list_, hostListPath_, listShown_, false);
        return;
    }
    if (index == 1) {
        FileByteSource again(hostListPath_.c_str());
        if (again.isOpen()) {
            listRuns(again);
        }
        const ToolLock lock(lock_);
        listUnread_ = !again.isOpen();
        listed_ = true;
        runsListed_.notifyAll();
    } else {
        const ToolLock lock(lock_);
        while (!listed_) {
            runsListed_.wait(lock_);
        }
    }
    if (!listUnread_) {
        readFilesAndOwners();
    }
}

void PageReadBesideCheck::listRuns(ByteSource &source) {
    read.runs = listedRuns(source, hostListPath_);
    for (ListedRun &run : read.runs) {
        read.files.push_back(run.prtHostPath.empty() ? -1 : library_.add(run.prtHostPath));
        std::string().swap(run.prtHostPath); // the library keeps it
    }
    read.owners.resize(read.runs.size());
    read.evidence.resize(read.runs.size());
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
}

void PageReadBesideCheck::readFilesAndOwners() {
    library_.readShare();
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
    nextOwner_ = 0;
    readFilesAndOwners();
}

} // namespace

ReadForReport readBesideCheck(ByteSource &list, const std::string &hostListPath,
                              const std::string &listShown, const std::string &listFolder,
                              ProtocolLibrary &library) {
    PageReadBesideCheck reading(list, hostListPath, listShown, listFolder, library);
    // However few the processors, the files are read while check waits for the disk.
    runOnThreads(std::max(taskThreads(), 2U), PageReadBesideCheck::run, &reading);
    reading.readAfterCheck();
    library.settle();
    return std::move(reading.read);
}
