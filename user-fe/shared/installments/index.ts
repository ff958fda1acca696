// The instalment planner and the after-due rule with their controls: finance books titles with
// them, billing charges invoices with them, and complementary billing checks its plans with them.
export * from "./after-due";
export * from "./planner";
export { checkInstallmentPlan, type PlanFault, type PlanCheckOptions } from "./plan-check";
export { PLANNER_TEXTS } from "./texts";
export { InstallmentPlanner, type InstallmentPlannerProps } from "./InstallmentPlanner";
export { AfterDueSelect, type AfterDueSelectProps } from "./AfterDueSelect";
