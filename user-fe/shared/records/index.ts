export * from "./product";
export * from "./customer";
export * from "./cash-register";
export * from "./company-settings";
export * from "./store-user";
export * from "./text-bounds";
