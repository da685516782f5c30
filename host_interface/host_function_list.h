/*
 * Holds the host's functions as preprocessor data, so that one edit here reaches every place that
 * expands the list. A user defines a macro with three parameters, passes its name to
 * ZR_HOST_FUNCTIONS and undefines it afterwards; the pointer table does this once for its extern
 * declarations and once for its null-initialised definitions. The probe entry is a list of its
 * own, so that it can be expanded apart from the rest. The third column is a bare word, not a
 * value, which ZR_IS_CALLED turns into true or false. The lists yield no code until a macro is
 * passed in.
 */
#pragma once

#include "host_interface/host_api.h"

// The one list of the host's exported functions, in the order they are bound.
// X(name, pointer type, CALLED or UNCALLED by the linking run) drives the
// table's declarations, its definitions and the binding, so order and
// spelling cannot drift apart.

// Its presence marks the right host; it is bound before all others.
#define ZR_HOST_PROBE_FUNCTION(X) X(zrGetVersionOfVazidiredIZ, ZrUncalledFunction, UNCALLED)

// To call a function that is still UNCALLED, give it a pointer type with its real signature and
// change its mark to CALLED: calling through a pointer of the wrong type is undefined behaviour. A
// name may stand here only once, since a second entry would define the same pointer twice. Each
// line but the last needs a backslash as its final character. A line comment between entries would
// swallow the rest of the list, because lines are joined before comments are removed. As an
// example, the definitions turn the zrLogText entry into "ZrLogTextFunction zrLogText = nullptr;".
#define ZR_HOST_FUNCTIONS_AFTER_PROBE(X)                                                           \
    X(zrGetVazidiredIZPath, ZrUncalledFunction, UNCALLED)                                          \
    X(zrGetPluginsPath, ZrUncalledFunction, UNCALLED)                                              \
    X(zrShowLogTab, ZrShowLogTabFunction, CALLED)                                                  \
    X(zrLogText, ZrLogTextFunction, CALLED)                                                        \
    X(zrMessageBox, ZrMessageBoxFunction, CALLED)                                                  \
    X(zrYesNoMessageBox, ZrUncalledFunction, UNCALLED)                                             \
    X(zrGetIntegerInput, ZrUncalledFunction, UNCALLED)                                             \
    X(zrGetFloatInput, ZrUncalledFunction, UNCALLED)                                               \
    X(zrGetTextInput, ZrUncalledFunction, UNCALLED)                                                \
    X(zrGetOpenFileName, ZrGetOpenFileNameFunction, CALLED)                                        \
    X(zrGetSaveFileName, ZrUncalledFunction, UNCALLED)                                             \
    X(zrUpdateActiveWindow, ZrUncalledFunction, UNCALLED)                                          \
    X(zrShowBusyCursor, ZrUncalledFunction, UNCALLED)                                              \
    X(zrStopBusyCursor, ZrUncalledFunction, UNCALLED)                                              \
    X(zrGetCurrentVMR, ZrGetCurrentVMRFunction, CALLED)                                            \
    X(zrGetCrossPositionOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                \
    X(zrGetVMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                         \
    X(zrGetVMPOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                          \
    X(zrSetVMPParametersOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                \
    X(zrLoadVMPsToCurrentVMR, ZrUncalledFunction, UNCALLED)                                        \
    X(zrSaveVMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                        \
    X(zrCreateVMPForCurrentVMR, ZrUncalledFunction, UNCALLED)                                      \
    X(zrDeleteVMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                      \
    X(zrLinkVTCToCurrentVMR, ZrLinkVTCToCurrentVMRFunction, CALLED)                                \
    X(zrGetVTCOfCurrentVMR, ZrGetVTCOfCurrentVMRFunction, CALLED)                                  \
    X(zrSetVTCParametersOfCurrentVMR, ZrSetVTCParametersOfCurrentVMRFunction, CALLED)              \
    X(zrCreateVTCForCurrentVMR, ZrUncalledFunction, UNCALLED)                                      \
    X(zrSaveVTCOfCurrentVMR, ZrSaveVTCOfCurrentVMRFunction, CALLED)                                \
    X(zrClearMultiVTCAnalysis, ZrUncalledFunction, UNCALLED)                                       \
    X(zrAddVTCRefForMultiVTCAnalysis, ZrUncalledFunction, UNCALLED)                                \
    X(zrGetVoxelTimeCourseOfVTC, ZrUncalledFunction, UNCALLED)                                     \
    X(zrGetVoxelTimeCourseOfVTCs, ZrUncalledFunction, UNCALLED)                                    \
    X(zrGetVoxelCoordsTimeCourseOfVTC, ZrUncalledFunction, UNCALLED)                               \
    X(zrGetVoxelCoordsTimeCourseOfVTCs, ZrUncalledFunction, UNCALLED)                              \
    X(zrLoadMaskToCurrentVMR, ZrUncalledFunction, UNCALLED)                                        \
    X(zrGetMaskOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                         \
    X(zrGetScene, ZrUncalledFunction, UNCALLED)                                                    \
    X(zrGetCurrentSRF, ZrUncalledFunction, UNCALLED)                                               \
    X(zrSaveCurrentSRF, ZrUncalledFunction, UNCALLED)                                              \
    X(zrSetCurrentSRF, ZrUncalledFunction, UNCALLED)                                               \
    X(zrLinkMTCToCurrentSRF, ZrUncalledFunction, UNCALLED)                                         \
    X(zrGetMTCOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                          \
    X(zrSetMTCParametersOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                \
    X(zrCreateMTCForCurrentSRF, ZrUncalledFunction, UNCALLED)                                      \
    X(zrSaveMTCOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                         \
    X(zrGetSMPsOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                         \
    X(zrGetSMPOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                          \
    X(zrSetSMPParametersOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                \
    X(zrLoadSMPsToCurrentSRF, ZrUncalledFunction, UNCALLED)                                        \
    X(zrSaveSMPsOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                        \
    X(zrCreateSMPForCurrentSRF, ZrUncalledFunction, UNCALLED)                                      \
    X(zrDeleteSMPsOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                      \
    X(zrOverlaySMPsOnSRF, ZrUncalledFunction, UNCALLED)                                            \
    X(zrGetSSMOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                          \
    X(zrLoadSSMToCurrentSRF, ZrUncalledFunction, UNCALLED)                                         \
    X(zrSaveSSMOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                         \
    X(zrCreateSSMForCurrentSRF, ZrUncalledFunction, UNCALLED)                                      \
    X(zrDeleteSSMOfCurrentSRF, ZrUncalledFunction, UNCALLED)                                       \
    X(zrGetCMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                         \
    X(zrSetCMPsParamsDisplayRange, ZrUncalledFunction, UNCALLED)                                   \
    X(zrGetCMPOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                          \
    X(zrSetCMPParametersOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                \
    X(zrLoadCMPsToCurrentVMR, ZrUncalledFunction, UNCALLED)                                        \
    X(zrSaveCMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                        \
    X(zrCreateCMPsForCurrentVMR, ZrUncalledFunction, UNCALLED)                                     \
    X(zrDeleteCMPsOfCurrentVMR, ZrUncalledFunction, UNCALLED)                                      \
    X(zrGetProtocol, ZrUncalledFunction, UNCALLED)                                                 \
    X(zrGetProtocolCondition, ZrUncalledFunction, UNCALLED)                                        \
    X(zrClearDesignMatrix, ZrUncalledFunction, UNCALLED)                                           \
    X(zrAddPredictor, ZrUncalledFunction, UNCALLED)                                                \
    X(zrSetPredictorValuesFromCondition, ZrUncalledFunction, UNCALLED)                             \
    X(zrSetPredictorValuesFromConditionName, ZrUncalledFunction, UNCALLED)                         \
    X(zrApplyTwoGammaHRFToPredictor, ZrUncalledFunction, UNCALLED)                                 \
    X(zrApplyTwoGammaHRFToPredictorWithName, ZrUncalledFunction, UNCALLED)                         \
    X(zrApplyBoyntonHRFToPredictor, ZrUncalledFunction, UNCALLED)                                  \
    X(zrApplyBoyntonHRFToPredictorWithName, ZrUncalledFunction, UNCALLED)                          \
    X(zrGetPredictor, ZrUncalledFunction, UNCALLED)                                                \
    X(zrGetPredictorByName, ZrUncalledFunction, UNCALLED)                                          \
    X(zrLoadSingleStudyGLMDesignMatrix, ZrUncalledFunction, UNCALLED)                              \
    X(zrSaveSingleStudyGLMDesignMatrix, ZrUncalledFunction, UNCALLED)                              \
    X(zrGetVOIs, ZrUncalledFunction, UNCALLED)                                                     \
    X(zrGetVOI, ZrUncalledFunction, UNCALLED)                                                      \
    X(zrGetPOIs, ZrUncalledFunction, UNCALLED)                                                     \
    X(zrGetPOI, ZrUncalledFunction, UNCALLED)                                                      \
    X(zrGetDlgStringParameter, ZrUncalledFunction, UNCALLED)                                       \
    X(zrGetDlgIntegerParameter, ZrUncalledFunction, UNCALLED)                                      \
    X(zrGetDlgFloatParameter, ZrUncalledFunction, UNCALLED)                                        \
    X(zrLaunchICADialog, ZrUncalledFunction, UNCALLED)

// Nothing separates one entry from the next or the probe from the rest, so the macro passed as X
// must end its own output, as ZR_DECLARE_HOST_POINTER does with its semicolon. Pass the macro's
// bare name, without arguments; each entry supplies the parentheses that make it expand. The
// expansion begins with zrGetVersionOfVazidiredIZ, followed by zrGetVazidiredIZPath. Code that has
// already dealt with the probe by itself needs ZR_HOST_FUNCTIONS_AFTER_PROBE instead, or it would
// handle the probe twice.
#define ZR_HOST_FUNCTIONS(X) ZR_HOST_PROBE_FUNCTION(X) ZR_HOST_FUNCTIONS_AFTER_PROBE(X)

// These names must be exactly the prefix ZR_IS_CALLED_ followed by a mark from the list, because
// ZR_IS_CALLED builds them by pasting. A new kind of mark needs its own definition beside these
// two. Without one, the pasted name remains an undeclared identifier, so a misspelt mark stops the
// compilation where it is used in an expression. In an #if the same mistake would silently count
// as 0, so the result belongs in C++ expressions.
#define ZR_IS_CALLED_CALLED true
// The entry for zrGetPluginsPath shows the path: a macro that receives it as (name, type, use)
// writes ZR_IS_CALLED(use), which becomes ZR_IS_CALLED(UNCALLED), is pasted to
// ZR_IS_CALLED_UNCALLED and ends as false. The result is a constant, fit for a static_assert or an
// initialiser. CALLED and UNCALLED must not be macros themselves: the outer macro would expand
// them before the paste, and the pasted name would no longer match either definition.
#define ZR_IS_CALLED_UNCALLED false
// true for the functions the linking run calls.
#define ZR_IS_CALLED(use) ZR_IS_CALLED_##use
