export * from "./product";
export * from "./customer";
export * from "./cash-register";
export * from "./company-settings";
