export { routes } from "./routes";
export { isPagePath } from "./known-paths";
export { FeatureGate } from "./FeatureGate";
export { RoleGate, MANAGER_ROLES } from "./RoleGate";
export { ROUTE_TEXTS } from "./texts";
export { PAGE_TITLES } from "./titles";
export { RouteReplace } from "./RouteReplace";
